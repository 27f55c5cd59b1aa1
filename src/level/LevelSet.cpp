/*
 * Keeps the installed set in one function-local static that SetCurrent replaces and both readers
 * go through.
 */
#include "src/level/LevelSet.h"

#include <utility>

namespace {

std::shared_ptr<const LevelSet>& Installed() {
    static std::shared_ptr<const LevelSet> set;
    return set;
}

} // namespace

// The reference outlives the next SetCurrent only if someone holds a Shared pointer to the same
// set.
const LevelSet& LevelSet::Current() {
    static const LevelSet none;
    const std::shared_ptr<const LevelSet>& set = Installed();
    return set ? *set : none;
}

std::shared_ptr<const LevelSet> LevelSet::Shared() {
    return Installed();
}

void LevelSet::SetCurrent(LevelSet set) {
    Installed() = std::make_shared<const LevelSet>(std::move(set));
}
