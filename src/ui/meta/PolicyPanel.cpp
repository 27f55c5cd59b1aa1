/*
 * Asks for consent at start and records the answer. Start hides the panel, then TryShow brings it
 * up only while the saved flag is false; from there the accept button leads to OnAcceptClicked.
 */
#include "src/ui/meta/PolicyPanel.h"

#include "engine/ui/Button.h"
#include "src/core/events/PolicyAccepted.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/feedback/FeedbackEventManager.h"

namespace {

void PlayClick() {
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::UiButtonClicked);
}

} // namespace

void PolicyPanel::Awake() {
    if (engine::Button* button = acceptButton.get()) {
        engine::Ref<PolicyPanel> self = this;
        button->onClick.AddListener([self] {
            if (PolicyPanel* panel = self.get()) panel->OnAcceptClicked();
        });
    }
}

void PolicyPanel::Start() {
    Hide(false);
    TryShow();
}

void PolicyPanel::TryShow() {
    if (GameSettings::Default().Get<PolicyAcceptedSavable>()->value()) return;
    PlayClick();
    Show(false);
}

void PolicyPanel::OnAcceptClicked() {
    // Set before the event is raised, so a listener that checks the flag already finds it
    // accepted.
    GameSettings::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    Hide(true);
    PlayClick();
    PolicyAccepted::Raise();
}
