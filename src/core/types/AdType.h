/*
 * Converts advertisement kinds to and from text through one table indexed by value; TryParse
 * matches the case exactly and leaves out unchanged on failure.
 */
#pragma once
// The two kinds of advertisement.
#include <cstdint>

#include "src/core/util/EnumNames.h"

enum class AdType : std::int32_t {
    Interstitial = 0,
    Rewarded = 1,
};

inline constexpr std::string_view AdTypeNames[] = {"Interstitial", "Rewarded"};
inline std::string_view ToString(AdType value) {
    return EnumToString(value, AdTypeNames);
}
inline bool TryParse(std::string_view text, AdType& out) {
    return EnumTryParse(text, AdTypeNames, out);
}
