#pragma once
// Plays the sound and the haptic pattern of a feedback event. Game code calls it through
// `instance`, which stays empty while the scene holds no feedback manager; callers check it.
// The manager with its table and audio is its own piece of work: what is declared here is the
// operation the run already calls.
#include "engine/core/Behaviour.h"
#include "src/feedback/FeedbackEventData.h"

class FeedbackEventManager : public engine::Behaviour {
public:
    static inline FeedbackEventManager* instance = nullptr;
    virtual void PlayFeedback(FeedbackEventData::FeedbackEventType feedbackEvent) = 0;

    // Plays through the instance when there is one.
    static void Play(FeedbackEventData::FeedbackEventType feedbackEvent) {
        if (instance) instance->PlayFeedback(feedbackEvent);
    }
};
