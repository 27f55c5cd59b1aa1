#pragma once
// Plays the sound and the haptic of a feedback event. Game code names what happened and calls
// Play(type); the manager looks the type up in its table and, for every entry of that type in
// table order, requests the entry's haptic (VibrationRequested) when vibrations are on and plays
// its clip once on the audio source of its object when sound is on. The settings are read at the
// moment of playing, so a change applies to the next feedback. `instance` stays empty while the
// scene holds no feedback manager; Play then does nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "src/feedback/FeedbackEventData.h"

class FeedbackPlacementData;
namespace engine {
class AudioSource;
}

class FeedbackEventManager : public engine::Behaviour {
public:
    static inline FeedbackEventManager* instance = nullptr;

    // Designer data: the feedback table; none plays nothing.
    const FeedbackPlacementData* feedbackPlacementData = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Virtual so a test can stand a recorder in for the run's feedback.
    virtual void PlayFeedback(FeedbackEventData::FeedbackEventType feedbackEvent);

    // Plays through the instance when there is one.
    static void Play(FeedbackEventData::FeedbackEventType feedbackEvent) {
        if (instance) instance->PlayFeedback(feedbackEvent);
    }

private:
    engine::Ref<engine::AudioSource> audioSource;
};
