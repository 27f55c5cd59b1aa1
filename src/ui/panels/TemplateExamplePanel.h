#pragma once
// A mock level for trying the level screens without the game: on LevelStartRequested it starts
// the requested level through events alone and shows four buttons that score (ScoreAdded +10),
// progress (LevelProgressAdded +5, capped at the requirement; reaching it wins), win and fail the
// level (LevelFinished); a revive changes nothing. Level i needs (i + 1) * ProgressPerLevel progress and has
// difficulty (i + 1) * DifficultyPerLevel. It hides when a level transition starts. It belongs in a scene
// without the real run (the example scene): there nothing else answers a start request.
#include "engine/core/Object.h"
#include "src/ui/panels/Panel.h"

class LevelStartRequested;
class LevelTransitionStarted;
namespace engine {
class Button;
}

class TemplateExamplePanel : public Panel {
public:
    static constexpr int ProgressPerLevel = 10;
    static constexpr float DifficultyPerLevel = 0.1f;
    static constexpr int ScoreGained = 10;
    static constexpr int ProgressGained = 5;

    // Designer data.
    engine::Ref<engine::Button> winButton;
    engine::Ref<engine::Button> addScoreButton;
    engine::Ref<engine::Button> addProgressButton;
    engine::Ref<engine::Button> failButton;

    int requiredProgress = 0;
    int totalScore = 0;
    int totalProgress = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AddScore();
    void AddProgress();
    void Win();
    void Fail();

private:
    void OnLevelStartRequested(const LevelStartRequested& e);
    void OnLevelTransitionStarted(const LevelTransitionStarted&) { Hide(true); }

    bool subscribed = false;
};
