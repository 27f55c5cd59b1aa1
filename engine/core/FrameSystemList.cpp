/*
 * Keeps the systems sorted as they are added, so running them needs no sort; the list holds plain
 * pointers and never deletes a system.
 */
#include "engine/core/FrameSystemList.h"

#include <algorithm>

namespace engine {

void FrameSystemList::Add(FrameSystem* system) {
    if (Has(system)) return;
    // upper_bound lands past systems of an equal phase, so a newcomer follows them.
    auto after = std::upper_bound(systems.begin(), systems.end(), system->phase(),
                                  [](FramePhase phase, const FrameSystem* s) { return phase < s->phase(); });
    systems.insert(after, system);
}

void FrameSystemList::Remove(FrameSystem* system) {
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

bool FrameSystemList::Has(const FrameSystem* system) const {
    return std::find(systems.begin(), systems.end(), system) != systems.end();
}

} // namespace engine
