/*
 * A member's value is its position in AdResultNames, so the enum and the table must change
 * together; a value outside the table reads as "?".
 */
#pragma once
// How an advertisement request ended.
#include <cstdint>

#include "src/core/util/EnumNames.h"

enum class AdResult : std::int32_t {
    NoConnection = 0,
    NotReady = 1,
    Skipped = 2,
    Watched = 3,
};

inline constexpr std::string_view AdResultNames[] = {"NoConnection", "NotReady", "Skipped", "Watched"};
inline std::string_view ToString(AdResult value) {
    return EnumToString(value, AdResultNames);
}
inline bool TryParse(std::string_view text, AdResult& out) {
    return EnumTryParse(text, AdResultNames, out);
}
