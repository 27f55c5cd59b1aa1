/*
 * Reports the level's index, outcome and score, and is marked for analytics.
 */
#pragma once
// A level ended: failed, completed or left.
#include "src/core/events/Event.h"
#include "src/core/events/LevelResult.h"

class LevelFinished : public Nimbo::Event<LevelFinished> {
public:
    static constexpr const char* ClassName = "LevelFinished";
    static constexpr bool IsAnalyticsEvent = true;
    // The result starts as Failed, the enumerator with value 0.
    LevelFinished() = default;
    LevelFinished(int levelIndex, ::LevelResult levelResult, int totalScore)
        : LevelIndex(levelIndex), LevelResult(levelResult), TotalScore(totalScore) {}

    int LevelIndex = 0;
    ::LevelResult LevelResult{};
    int TotalScore = 0;
    // Indices start at 0, so LevelIndex 0 is displayed as 1.
    int DisplayIndex() const { return LevelIndex + 1; }
};
