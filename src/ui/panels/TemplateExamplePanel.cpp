/*
 * Stands in for a level by turning a start request and button presses into level events. A request
 * sets the requirement, clears the totals and shows the panel; the score and progress buttons then
 * raise the running totals and announce them. Filling the progress goes through the same Win as
 * its button, and the panel stays up until a level transition starts.
 */
#include "src/ui/panels/TemplateExamplePanel.h"

#include <algorithm>

#include "engine/math/Vector3.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelProgressAdded.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/LevelTransitionStarted.h"
#include "src/core/events/ScoreAdded.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/ui/meta/ButtonBinding.h"

void TemplateExamplePanel::Awake() {
    ButtonBinding::Bind<&TemplateExamplePanel::Win>(this, winButton.get());
    ButtonBinding::Bind<&TemplateExamplePanel::AddScore>(this, addScoreButton.get());
    ButtonBinding::Bind<&TemplateExamplePanel::AddProgress>(this, addProgressButton.get());
    ButtonBinding::Bind<&TemplateExamplePanel::Fail>(this, failButton.get());
    LevelStartRequested::AddListener<&TemplateExamplePanel::OnLevelStartRequested>(this);
    LevelTransitionStarted::AddListener<&TemplateExamplePanel::OnLevelTransitionStarted>(this);
    subscribed = true;
    Hide(true);
}

// Hidden from creation already; the base's hide at start would only repeat it.
void TemplateExamplePanel::Start() {}

void TemplateExamplePanel::OnDestroy() {
    if (subscribed) {
        LevelStartRequested::RemoveListener<&TemplateExamplePanel::OnLevelStartRequested>(this);
        LevelTransitionStarted::RemoveListener<&TemplateExamplePanel::OnLevelTransitionStarted>(this);
    }
    subscribed = false;
    Panel::OnDestroy();
}

void TemplateExamplePanel::OnLevelStartRequested(const LevelStartRequested& e) {
    // Index 2 needs 30 progress and has a difficulty of about 0.3.
    requiredProgress = (e.Index + 1) * ProgressPerLevel;
    LevelStarted::Raise(e.Index, requiredProgress, static_cast<float>(e.Index + 1) * DifficultyPerLevel);
    totalScore = 0;
    totalProgress = 0;
    // Events with zero gain announce the cleared totals, so displays that follow them start from
    // empty.
    ScoreAdded::Raise(0, 0, engine::Vector3{});
    LevelProgressAdded::Raise(0, 0, requiredProgress);
    Show(true);
}

void TemplateExamplePanel::AddScore() {
    totalScore += ScoreGained;
    ScoreAdded::Raise(ScoreGained, totalScore, engine::Vector3{});
}

void TemplateExamplePanel::AddProgress() {
    // Level 0 needs 10, so two presses give 5 and then 10, which wins. The event reports the full
    // gain even when the cap cuts the total.
    totalProgress = std::min(totalProgress + ProgressGained, requiredProgress);
    LevelProgressAdded::Raise(ProgressGained, totalProgress, requiredProgress);
    // The win comes after the progress event, so listeners see the full total before the level
    // finishes.
    if (totalProgress >= requiredProgress) Win();
}

void TemplateExamplePanel::Win() {
    // The index comes from the save here, whereas Fail takes it from the last start request.
    LevelFinished::Raise(GameState::Default().Get<LevelIndexSavable>()->value(), LevelResult::Completed,
                         totalScore);
}

void TemplateExamplePanel::Fail() {
    const auto& request = LevelStartRequested::Last();
    // Before any start request there is no index to report, so 0 is used.
    LevelFinished::Raise(request ? request->Index : 0, LevelResult::Failed, totalScore);
}
