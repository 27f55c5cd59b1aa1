/*
 * Ties the panel to the events of a run and to the back key, which leaves the level through the
 * same static ExitLevel as the on-screen button. Hiding has two triggers, full progress and the
 * end of the level, whichever comes first.
 */
#include "src/ui/panels/LevelPanel.h"

#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelProgressAdded.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/ReviveUsed.h"
#include "src/ui/panels/BackToHomeButton.h"

void LevelPanel::Awake() {
    LevelStarted::AddListener<&LevelPanel::OnLevelStarted>(this);
    LevelProgressAdded::AddListener<&LevelPanel::OnLevelProgressAdded>(this);
    LevelFinished::AddListener<&LevelPanel::OnLevelFinished>(this);
    ReviveUsed::AddListener<&LevelPanel::OnReviveUsed>(this);
    subscribed = true;
    ListenToEscape();
}

void LevelPanel::OnDestroy() {
    if (subscribed) {
        LevelStarted::RemoveListener<&LevelPanel::OnLevelStarted>(this);
        LevelProgressAdded::RemoveListener<&LevelPanel::OnLevelProgressAdded>(this);
        LevelFinished::RemoveListener<&LevelPanel::OnLevelFinished>(this);
        ReviveUsed::RemoveListener<&LevelPanel::OnReviveUsed>(this);
        subscribed = false;
    }
    Panel::OnDestroy();
}

void LevelPanel::OnLevelProgressAdded(const LevelProgressAdded& e) {
    // With 10 required, a total of 9 leaves the panel up and 10 hides it, without waiting for
    // LevelFinished.
    if (e.TotalProgress == e.RequiredProgress) Hide(true);
}

// It does not hide here: the LevelFinished it raises hides it when delivered.
void LevelPanel::OnEscapeClicked(const EscapeClicked&) {
    // The key counts only while this panel is up, so a press on another screen ends no level.
    if (isShown()) BackToHomeButton::ExitLevel();
}
