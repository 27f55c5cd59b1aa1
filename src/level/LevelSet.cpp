#include "src/level/LevelSet.h"

#include <utility>

namespace {

LevelSet& Installed() {
    static LevelSet set;
    return set;
}

} // namespace

const LevelSet& LevelSet::Current() {
    return Installed();
}

void LevelSet::SetCurrent(LevelSet set) {
    Installed() = std::move(set);
}
