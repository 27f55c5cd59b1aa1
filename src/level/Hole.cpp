#include "src/level/Hole.h"

#include "engine/core/Time.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/level/TrackContact.h"

void Hole::OnContactStart(engine::Collider& other) {
    if (!TrackContact::IsFoot(other)) return;
    if (CharacterController* character = CharacterController::instance) character->SetSideLength(0);
    if (engine::Time::time - feedbackLast > FeedbackCooldown) {
        feedbackLast = engine::Time::time;
        FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::FailWater);
    }
}
