/*
 * Links haptic patterns to their names by position, so both lists keep one order. None is the last
 * member, not 0: a zero-initialised VibrationType is Selection, and no vibration has to be asked
 * for explicitly.
 */
#pragma once
// The haptic patterns a feedback event can ask for.
#include <cstdint>

#include "src/core/util/EnumNames.h"

enum class VibrationType : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

inline constexpr std::string_view VibrationTypeNames[] = {
    "Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact", "HeavyImpact", "None"};
inline std::string_view ToString(VibrationType value) {
    return EnumToString(value, VibrationTypeNames);
}
inline bool TryParse(std::string_view text, VibrationType& out) {
    return EnumTryParse(text, VibrationTypeNames, out);
}
