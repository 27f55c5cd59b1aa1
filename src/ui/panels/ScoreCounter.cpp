/*
 * Passes score events on to the base counter between Awake, which subscribes, and OnDestroy, which
 * unsubscribes.
 */
#include "src/ui/panels/ScoreCounter.h"

#include "src/core/events/LevelStarted.h"
#include "src/core/events/ScoreAdded.h"

void ScoreCounter::Awake() {
    Counter::Awake();
    ScoreAdded::AddListener<&ScoreCounter::OnScoreAdded>(this);
    LevelStarted::AddListener<&ScoreCounter::OnLevelStarted>(this);
    subscribed = true;
}

void ScoreCounter::OnDestroy() {
    if (subscribed) {
        ScoreAdded::RemoveListener<&ScoreCounter::OnScoreAdded>(this);
        LevelStarted::RemoveListener<&ScoreCounter::OnLevelStarted>(this);
        subscribed = false;
    }
    Counter::OnDestroy();
}

void ScoreCounter::OnScoreAdded(const ScoreAdded& e) {
    // The event's own total is used rather than a sum kept here, so the counter cannot drift from
    // it.
    Set(e.TotalScore);
}
