#include "src/level/VictoryTrigger.h"

#include "src/game/GameManager.h"

void VictoryTrigger::OnContactStart(engine::Collider&) {
    if (GameManager* manager = GameManager::instance) manager->Victory();
}
