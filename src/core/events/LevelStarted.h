/*
 * Carries the level's index and its goal and difficulty settings, and is marked for analytics.
 */
#pragma once
// A level began.
#include "src/core/events/Event.h"

class LevelStarted : public Nimbo::Event<LevelStarted> {
public:
    static constexpr const char* ClassName = "LevelStarted";
    static constexpr bool IsAnalyticsEvent = true;
    LevelStarted() = default;
    LevelStarted(int levelIndex, int requiredProgress, float difficulty)
        : LevelIndex(levelIndex), RequiredProgress(requiredProgress), Difficulty(difficulty) {}

    int LevelIndex = 0;
    int RequiredProgress = 0;
    float Difficulty = 0;
    // Computed on each call, so it follows LevelIndex: 4 gives 5.
    int DisplayIndex() const { return LevelIndex + 1; }
};
