/*
 * Passes a component's enabled switch and its routines on to the Runtime; setting the value it
 * already has does nothing.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Runtime.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (lifecycle.enabledSelf == value) return;
    lifecycle.enabledSelf = value;
    Runtime::RefreshBehaviour(this);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    return Runtime::StartRoutineFor(this, std::move(routine));
}
void Behaviour::StopAllRoutines() {
    Runtime::StopRoutinesOf(this);
}

} // namespace engine
