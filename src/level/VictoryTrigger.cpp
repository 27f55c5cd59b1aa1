/*
 * Passes any contact on to the current stage machine, if there is one.
 */
#include "src/level/VictoryTrigger.h"

#include "src/game/StageMachine.h"

void VictoryTrigger::OnContactStart(engine::Collider&) {
    if (StageMachine* stages = StageMachine::Current()) stages->Victory();
}
