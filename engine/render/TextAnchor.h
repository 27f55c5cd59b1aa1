#pragma once
#include <cstdint>

namespace engine {

// Which point of a text block sits at its position (3D labels) or how it aligns in its box (UI).
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

} // namespace engine
