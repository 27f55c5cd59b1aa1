/*
 * Names are found by position, so a new kind needs its name at the same index; None is 0, the
 * value Collectible starts with.
 */
#pragma once
// The kinds of collectible.
#include <cstdint>

#include "src/core/util/EnumNames.h"

enum class CollectibleType : std::int32_t {
    None = 0,
    RewardProgress = 1,
    Currency = 2,
};

inline constexpr std::string_view CollectibleTypeNames[] = {"None", "RewardProgress", "Currency"};
inline std::string_view ToString(CollectibleType value) {
    return EnumToString(value, CollectibleTypeNames);
}
inline bool TryParse(std::string_view text, CollectibleType& out) {
    return EnumTryParse(text, CollectibleTypeNames, out);
}
