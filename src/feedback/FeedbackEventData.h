#pragma once
// One entry of the feedback table: which haptic pattern and which sound answer a feedback event.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "src/core/types/VibrationType.h"
#include "src/core/util/EnumNames.h"

struct FeedbackEventData {
    enum class FeedbackEventType : std::int32_t {
        UiButtonClicked = 0,
        RewardClaim = 1,
        ModuleAdded = 2,
        ModuleLost = 3,
        CurrencyGain = 4,
        FinishLine = 5,
        BonusStair = 6,
        FailWater = 7,
        FailWall = 8,
    };
    static constexpr std::string_view FeedbackEventTypeNames[] = {
        "UiButtonClicked", "RewardClaim", "ModuleAdded", "ModuleLost", "CurrencyGain",
        "FinishLine",      "BonusStair",  "FailWater",   "FailWall"};

    FeedbackEventType feedbackEventType = FeedbackEventType::UiButtonClicked;
    VibrationType vibrationType = VibrationType::None;
    // Played once per feedback; empty plays only the haptic.
    engine::AudioClipHandle audioClip;
};

inline std::string_view ToString(FeedbackEventData::FeedbackEventType value) {
    return EnumToString(value, FeedbackEventData::FeedbackEventTypeNames);
}
