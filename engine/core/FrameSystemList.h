#pragma once
// The systems that take part in the frame, sorted by phase; within a phase, in the order they
// were added.
#include <vector>

#include "engine/core/FrameSystem.h"

namespace engine {

class FrameSystemList {
public:
    // Adding a system twice keeps the first place.
    void Add(FrameSystem* system);
    void Remove(FrameSystem* system);
    bool Has(const FrameSystem* system) const;

    // Calls one point of the frame on every system, in order.
    void Run(void (FrameSystem::*point)()) const {
        for (FrameSystem* system : systems)
            (system->*point)();
    }

private:
    std::vector<FrameSystem*> systems;
};

} // namespace engine
