/*
 * Pairs the enum with name conversions, so event fields can hold it as text.
 */
#pragma once
// How a level ended: the payload of LevelFinished.
#include <cstdint>

#include "src/core/util/EnumNames.h"

enum class LevelResult : std::int32_t {
    Failed = 0,
    Completed = 1,
    Exited = 2,
};

// Names stand in value order: entry 1 is Completed.
inline constexpr std::string_view LevelResultNames[] = {"Failed", "Completed", "Exited"};
inline std::string_view ToString(LevelResult value) {
    return EnumToString(value, LevelResultNames);
}
inline bool TryParse(std::string_view text, LevelResult& out) {
    return EnumTryParse(text, LevelResultNames, out);
}
