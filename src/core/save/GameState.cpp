#include "src/core/save/GameState.h"

SavableSet& GameState::Default() {
    // Never destroyed: whatever still runs at exit finds it in place.
    static SavableSet* set = new SavableSet(Key);
    return *set;
}
