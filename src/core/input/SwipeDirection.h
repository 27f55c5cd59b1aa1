/*
 * Defines the four swipe directions and converts them to and from their names through one shared
 * table.
 */
#pragma once
// The main direction of a swipe.
#include <cstdint>

#include "src/core/util/EnumNames.h"

enum class SwipeDirection : std::int32_t {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
};

// Names stand in the order of the enum values, Left at 0 to Down at 3; keep both lists in step.
inline constexpr std::string_view SwipeDirectionNames[] = {"Left", "Right", "Up", "Down"};
inline std::string_view ToString(SwipeDirection value) {
    return EnumToString(value, SwipeDirectionNames);
}
inline bool TryParse(std::string_view text, SwipeDirection& out) {
    return EnumTryParse(text, SwipeDirectionNames, out);
}
