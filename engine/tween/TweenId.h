#pragma once
// Names a tween by pool slot and generation; reads as gone once the slot is freed or reused.
#include <cstdint>

namespace engine {

struct TweenId {
    // Slot 0 is reserved, so a default id never names a tween.
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

} // namespace engine
