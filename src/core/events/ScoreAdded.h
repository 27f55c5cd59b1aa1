#pragma once
// Score was earned; SourcePosition is where a floating message shows.
#include "engine/math/Vector3.h"
#include "src/core/events/Event.h"

class ScoreAdded : public Nimbo::Event<ScoreAdded> {
public:
    static constexpr const char* ClassName = "ScoreAdded";
    ScoreAdded() = default;
    ScoreAdded(int score, int totalScore, engine::Vector3 sourcePosition)
        : Score(score), TotalScore(totalScore), SourcePosition(sourcePosition) {}

    int Score = 0;
    int TotalScore = 0;
    engine::Vector3 SourcePosition{};
};
