/*
 * Zeroes the runner's side length when one of its feet touches the water; the throttle holds back
 * only the feedback, not that effect.
 */
#include "src/level/Hole.h"

#include "engine/core/Time.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/level/TrackRunner.h"

void Hole::OnContactStart(engine::Collider& other) {
    TrackRunner* runner = TrackRunner::Current();
    if (!runner || !runner->IsFoot(other)) return;
    runner->SetSideLength(0);
    if (feedback.TryPlay(engine::Time::time))
        FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::FailWater);
}
