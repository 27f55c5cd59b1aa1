/*
 * Feeds the saved reward progress to the base bar: Start places it, later saves send it a new
 * target, and OnAnimationFinished switches the shake.
 */
#include "src/ui/panels/RewardProgressBar.h"

#include "src/core/events/SavableChanged.h"
#include "src/core/save/GameState.h"
#include "src/core/save/RewardProgressSavable.h"
#include "src/ui/meta/UIAnimation.h"

namespace {

int SavedProgress() {
    return GameState::Default().Get<RewardProgressSavable>()->value();
}

} // namespace

void RewardProgressBar::Awake() {
    ProgressBar::Awake();
    SavableChanged::AddListener<&RewardProgressBar::OnSavableChanged>(this);
    subscribed = true;
}

void RewardProgressBar::Start() {
    Initialize(static_cast<float>(SavedProgress()));
    // A progress already full at start shakes at once rather than at the next saved change.
    OnAnimationFinished();
}

void RewardProgressBar::OnDestroy() {
    if (subscribed) SavableChanged::RemoveListener<&RewardProgressBar::OnSavableChanged>(this);
    subscribed = false;
    ProgressBar::OnDestroy();
}

void RewardProgressBar::OnSavableChanged(const SavableChanged&) {
    Set(static_cast<float>(SavedProgress()));
}

// Judged by the saved value, not by where the bar is drawn. The test is equality: 100 plays the
// shake, while 99 stops it, and so would 101.
void RewardProgressBar::OnAnimationFinished() {
    UIAnimation* shake = shakeAnimation.get();
    if (!shake) return;
    if (SavedProgress() == FullProgress)
        shake->Play();
    else
        shake->Stop();
}
