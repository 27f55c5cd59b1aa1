#include "src/ui/panels/BackToHomeButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "src/core/events/BackToHomeRequested.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/events/LevelTransitionFinished.h"
#include "src/core/events/PauseToggled.h"
#include "src/core/events/ScoreAdded.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"

void BackToHomeButton::Awake() {
    LevelStartRequested::AddListener<&BackToHomeButton::OnLevelStartRequested>(this);
    LevelTransitionFinished::AddListener<&BackToHomeButton::OnLevelTransitionFinished>(this);
    subscribed = true;
}

void BackToHomeButton::OnDestroy() {
    if (!subscribed) return;
    LevelStartRequested::RemoveListener<&BackToHomeButton::OnLevelStartRequested>(this);
    LevelTransitionFinished::RemoveListener<&BackToHomeButton::OnLevelTransitionFinished>(this);
    subscribed = false;
}

void BackToHomeButton::OnLevelStartRequested(const LevelStartRequested&) {
    inLevel = true;
}

void BackToHomeButton::OnLevelTransitionFinished(const LevelTransitionFinished&) {
    inLevel = false;
}

void BackToHomeButton::OnPointerDown(const engine::PointerEventData&) {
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
    const auto& lastScore = ScoreAdded::Last();
    PauseToggled::Raise(true);
    LevelFinished::Raise(GameState::Default().Get<LevelIndexSavable>()->value(), LevelResult::Exited,
                         lastScore ? lastScore->TotalScore : 0);
}
