/*
 * Hooks the click of the Button on the same object to OnClick, which plays the click feedback and
 * then raises SettingsPanelRequested, the event SettingsPanel shows itself on.
 */
#include "src/ui/meta/SettingsButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "src/core/events/SettingsPanelRequested.h"
#include "src/feedback/FeedbackEventManager.h"

void SettingsButton::Awake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("SettingsButton", gameObject()->name + " has no Button to listen to");
        return;
    }
    // The listener captures a Ref and checks it at each click, so it does nothing once the Ref no
    // longer yields the component.
    engine::Ref<SettingsButton> self = this;
    button->onClick.AddListener([self] {
        if (SettingsButton* settings = self.get()) settings->OnClick();
    });
}

void SettingsButton::OnClick() {
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::UiButtonClicked);
    SettingsPanelRequested::Raise();
}
