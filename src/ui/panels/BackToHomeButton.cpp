/*
 * Turns a click into one of two outcomes, chosen by a flag that events keep: LevelStartRequested
 * sets it and LevelTransitionFinished clears it. The score is held apart from the flag, in a
 * class-wide field that LevelStarted zeroes and ScoreAdded overwrites, so that the static
 * ExitLevel can report it.
 */
#include "src/ui/panels/BackToHomeButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "src/core/events/BackToHomeRequested.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/LevelTransitionFinished.h"
#include "src/core/events/PauseToggled.h"
#include "src/core/events/ScoreAdded.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"

void BackToHomeButton::Awake() {
    // A scene load starts afresh: the coins of the level before it are that level's.
    levelScore = 0;
    LevelStartRequested::AddListener<&BackToHomeButton::OnLevelStartRequested>(this);
    LevelStarted::AddListener<&BackToHomeButton::OnLevelStarted>(this);
    ScoreAdded::AddListener<&BackToHomeButton::OnScoreAdded>(this);
    LevelTransitionFinished::AddListener<&BackToHomeButton::OnLevelTransitionFinished>(this);
    subscribed = true;
}

void BackToHomeButton::OnDestroy() {
    // A button destroyed before it ever woke has no listeners to remove.
    if (!subscribed) return;
    LevelStartRequested::RemoveListener<&BackToHomeButton::OnLevelStartRequested>(this);
    LevelStarted::RemoveListener<&BackToHomeButton::OnLevelStarted>(this);
    ScoreAdded::RemoveListener<&BackToHomeButton::OnScoreAdded>(this);
    LevelTransitionFinished::RemoveListener<&BackToHomeButton::OnLevelTransitionFinished>(this);
    subscribed = false;
}

void BackToHomeButton::OnLevelStartRequested(const LevelStartRequested&) {
    inLevel = true;
}

void BackToHomeButton::OnLevelStarted(const LevelStarted&) {
    levelScore = 0;
}

void BackToHomeButton::OnScoreAdded(const ScoreAdded& e) {
    // TotalScore is a running total, so it replaces the field. Adding would count it once per
    // listening button; this way two buttons hearing 10 and then 25 both leave 25.
    levelScore = e.TotalScore;
}

void BackToHomeButton::OnLevelTransitionFinished(const LevelTransitionFinished&) {
    inLevel = false;
}

void BackToHomeButton::OnPointerDown(const engine::PointerEventData&) {
    // The tint stays until OnPointerUp releases it, or OnDisable if the button is switched off
    // while held.
    pressTint.Press(GetComponent<engine::Graphic>());
}

void BackToHomeButton::OnPointerUp(const engine::PointerEventData&) {
    pressTint.Release();
}

void BackToHomeButton::OnPointerClick(const engine::PointerEventData&) {
    if (inLevel)
        ExitLevel();
    else
        BackToHomeRequested::Raise();
}

void BackToHomeButton::ExitLevel() {
    PauseToggled::Raise(true);
    // Static, so there is no button to ask: the index comes from the saved state and the score
    // from the shared field, which is kept current only while some button is subscribed.
    LevelFinished::Raise(GameState::Default().Get<LevelIndexSavable>()->value(), LevelResult::Exited,
                         levelScore);
}
