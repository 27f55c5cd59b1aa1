#include "src/core/save/GameSettings.h"

SavableSet& GameSettings::Default() {
    // Never destroyed: whatever still runs at exit finds it in place.
    static SavableSet* set = new SavableSet(Key);
    return *set;
}
