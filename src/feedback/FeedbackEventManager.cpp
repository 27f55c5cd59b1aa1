/*
 * Answers a feedback event by walking the whole table and firing the haptic and the clip of each
 * matching entry. Awake publishes the manager as `instance` and fetches the source that the static
 * Play ends up using. The two settings are checked apart, so either half can sound without the
 * other.
 */
#include "src/feedback/FeedbackEventManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "src/core/events/VibrationRequested.h"
#include "src/core/save/AudioSettingSavable.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/VibrationsSettingSavable.h"
#include "src/feedback/FeedbackPlacementData.h"

void FeedbackEventManager::Awake() {
    instance = this;
    audioSource = GetComponent<engine::AudioSource>();
}

void FeedbackEventManager::OnDestroy() {
    // Another manager may have taken over the pointer in its own Awake; clearing it then would
    // silence that one.
    if (instance == this) instance = nullptr;
}

void FeedbackEventManager::PlayFeedback(FeedbackEventData::FeedbackEventType feedbackEvent) {
    if (!feedbackPlacementData) return;
    for (const FeedbackEventData& entry : feedbackPlacementData->feedbacks) {
        if (entry.feedbackEventType != feedbackEvent) continue;
        // None is requested too: the haptics side decides what None plays.
        if (GameSettings::Default().Get<VibrationsSettingSavable>()->value())
            VibrationRequested::Raise(entry.vibrationType);
        engine::AudioSource* source = audioSource.get();
        if (entry.audioClip && source && GameSettings::Default().Get<AudioSettingSavable>()->value())
            source->PlayOneShot(entry.audioClip);
    }
}
