/*
 * Joins three ways of leaving a level into one curtain movement. Each trigger only calls Show;
 * OnShow then announces the covered screen and starts the hide at once, and OnHide announces the
 * end, so one Show carries the whole cycle.
 */
#include "src/ui/panels/LevelTransitionPanel.h"

#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelSummaryFinished.h"
#include "src/core/events/LevelTransitionFinished.h"
#include "src/core/events/LevelTransitionStarted.h"
#include "src/core/events/PauseToggled.h"
#include "src/core/events/ReviveDeclined.h"

void LevelTransitionPanel::Awake() {
    LevelSummaryFinished::AddListener<&LevelTransitionPanel::OnLevelSummaryFinished>(this);
    ReviveDeclined::AddListener<&LevelTransitionPanel::OnReviveDeclined>(this);
    LevelFinished::AddListener<&LevelTransitionPanel::OnLevelFinished>(this);
    subscribed = true;
}

void LevelTransitionPanel::OnDestroy() {
    if (subscribed) {
        LevelSummaryFinished::RemoveListener<&LevelTransitionPanel::OnLevelSummaryFinished>(this);
        ReviveDeclined::RemoveListener<&LevelTransitionPanel::OnReviveDeclined>(this);
        LevelFinished::RemoveListener<&LevelTransitionPanel::OnLevelFinished>(this);
        subscribed = false;
    }
    Panel::OnDestroy();
}

void LevelTransitionPanel::OnLevelFinished(const LevelFinished& e) {
    // A completed level arrives through LevelSummaryFinished instead, so showing here for every
    // result would bring the curtain in over the summary.
    if (e.LevelResult == LevelResult::Exited) Show(true);
}

void LevelTransitionPanel::OnShow() {
    Panel::OnShow();
    LevelTransitionStarted::Raise();
    Hide(true);
}

void LevelTransitionPanel::OnHide() {
    Panel::OnHide();
    // Panel::Start hides every panel once, and that first hide must not release a pause or report
    // a transition.
    if (!wasShown()) return;
    PauseToggled::Raise(false);
    LevelTransitionFinished::Raise();
}
