/*
 * Carries the increase together with the total and the required amount, so listeners can compute
 * how far the goal is without asking elsewhere.
 */
#pragma once
// Progress toward the level goal grew.
#include "src/core/events/Event.h"

class LevelProgressAdded : public Nimbo::Event<LevelProgressAdded> {
public:
    static constexpr const char* ClassName = "LevelProgressAdded";
    LevelProgressAdded() = default;
    LevelProgressAdded(int progress, int totalProgress, int requiredProgress)
        : Progress(progress), TotalProgress(totalProgress), RequiredProgress(requiredProgress) {}

    int Progress = 0;
    int TotalProgress = 0;
    int RequiredProgress = 0;
};
