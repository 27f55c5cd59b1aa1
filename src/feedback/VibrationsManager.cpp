/*
 * Passes vibration requests from the event to the platform's haptics. The listener lives from
 * Awake to OnDestroy, and the setting is looked up on each request, so a change counts from the
 * next one.
 */
#include "src/feedback/VibrationsManager.h"

#include "engine/platform/Haptics.h"
#include "src/core/events/VibrationRequested.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/VibrationsSettingSavable.h"

void VibrationsManager::Awake() {
    VibrationRequested::AddListener<&VibrationsManager::OnVibrationRequested>(this);
}

void VibrationsManager::OnDestroy() {
    VibrationRequested::RemoveListener<&VibrationsManager::OnVibrationRequested>(this);
}

void VibrationsManager::OnVibrationRequested(const VibrationRequested& e) {
    if (!GameSettings::Default().Get<VibrationsSettingSavable>()->value()) return;
    // The number is carried over unchanged, so a pattern added to or moved in one enumeration
    // needs the same number in the other. The assertion below compares Selection, HeavyImpact and
    // None only.
    engine::Haptics::Play(static_cast<engine::HapticKind>(e.VibrationType));
}

// The cast above relies on both enumerations numbering the patterns alike.
static_assert(static_cast<int>(VibrationType::Selection) == static_cast<int>(engine::HapticKind::Selection) &&
              static_cast<int>(VibrationType::HeavyImpact) ==
                  static_cast<int>(engine::HapticKind::HeavyImpact) &&
              static_cast<int>(VibrationType::None) == static_cast<int>(engine::HapticKind::None));
