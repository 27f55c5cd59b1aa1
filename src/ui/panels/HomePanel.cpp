/*
 * Shows and hides the home screen in answer to game events, and raises events of its own to start
 * a level or open the collection. It calls no other panel: a click on the collection button raises
 * CollectionPanelRequested, and this panel hides on hearing it like any other listener. TryShow
 * decides the first display, at start or on acceptance of the policy, and may start a level
 * instead; later returns to the home screen bypass it.
 */
#include "src/ui/panels/HomePanel.h"

#include "engine/ui/Button.h"
#include "src/core/events/BackToHomeRequested.h"
#include "src/core/events/CollectionPanelRequested.h"
#include "src/core/events/DeveloperPanelRequested.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/LevelTransitionFinished.h"
#include "src/core/events/PolicyAccepted.h"
#include "src/core/events/SettingsPanelRequested.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/feedback/FeedbackEventManager.h"

namespace {

int SavedLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->value();
}

} // namespace

void HomePanel::Awake() {
    Subscribe(true);
    if (engine::Button* button = collectionButton.get()) {
        // The button keeps this listener after the panel is gone, so the lambda goes through a Ref
        // that is then empty, not through this.
        engine::Ref<HomePanel> self = this;
        button->onClick.AddListener([self] {
            if (HomePanel* panel = self.get()) panel->OnCollectionButtonClicked();
        });
    }
}

void HomePanel::Start() {
    // Hidden first, so that without an accepted policy the panel stays out of sight until
    // OnPolicyAccepted.
    Hide(false);
    if (GameSettings::Default().Get<PolicyAcceptedSavable>()->value()) TryShow();
}

void HomePanel::OnDestroy() {
    Subscribe(false);
    Panel::OnDestroy();
}

void HomePanel::Subscribe(bool on) {
    // Repeating a call changes nothing: no listener is added twice, and a panel destroyed before
    // it woke removes none.
    if (on == subscribed) return;
    subscribed = on;
    if (on) {
        PolicyAccepted::AddListener<&HomePanel::OnPolicyAccepted>(this);
        LevelStarted::AddListener<&HomePanel::OnLevelStarted>(this);
        LevelTransitionFinished::AddListener<&HomePanel::OnLevelTransitionFinished>(this);
        BackToHomeRequested::AddListener<&HomePanel::OnBackToHomeRequested>(this);
        CollectionPanelRequested::AddListener<&HomePanel::OnCollectionPanelRequested>(this);
        SettingsPanelRequested::AddListener<&HomePanel::OnSettingsPanelRequested>(this);
        DeveloperPanelRequested::AddListener<&HomePanel::OnDeveloperPanelRequested>(this);
    } else {
        // Must mirror the list above, or an event would still be delivered to a destroyed panel.
        PolicyAccepted::RemoveListener<&HomePanel::OnPolicyAccepted>(this);
        LevelStarted::RemoveListener<&HomePanel::OnLevelStarted>(this);
        LevelTransitionFinished::RemoveListener<&HomePanel::OnLevelTransitionFinished>(this);
        BackToHomeRequested::RemoveListener<&HomePanel::OnBackToHomeRequested>(this);
        CollectionPanelRequested::RemoveListener<&HomePanel::OnCollectionPanelRequested>(this);
        SettingsPanelRequested::RemoveListener<&HomePanel::OnSettingsPanelRequested>(this);
        DeveloperPanelRequested::RemoveListener<&HomePanel::OnDeveloperPanelRequested>(this);
    }
}

void HomePanel::OnPlayButtonClicked() {
    // The index is read at the click, so a level reached since the panel was last shown is the one
    // that starts.
    LevelStartRequested::Raise(SavedLevelIndex());
}

void HomePanel::TryShow() {
    // Saved index 0 with the flag set takes the same path as a click on play; index 1, or the flag
    // off, shows the panel.
    if (SavedLevelIndex() == 0 && hideMenuAtLvl1)
        OnPlayButtonClicked();
    else
        Show(false);
}

void HomePanel::OnCollectionButtonClicked() {
    // The feedback belongs to the click: when something else raises the same event, this panel
    // only hides.
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::UiButtonClicked);
    CollectionPanelRequested::Raise();
}
