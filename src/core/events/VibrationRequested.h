/*
 * Carries the one value a listener needs, the kind of vibration asked for.
 */
#pragma once
// A haptic pattern is asked for.
#include "src/core/events/Event.h"
#include "src/core/types/VibrationType.h"

class VibrationRequested : public Nimbo::Event<VibrationRequested> {
public:
    static constexpr const char* ClassName = "VibrationRequested";
    VibrationRequested() = default;
    // The leading :: names the global enum, because inside the class VibrationType is the member.
    explicit VibrationRequested(::VibrationType vibrationType) : VibrationType(vibrationType) {}

    ::VibrationType VibrationType{};
};
