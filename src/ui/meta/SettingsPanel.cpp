/*
 * Awake copies three stored settings into their toggles, attaches the callbacks that write changes
 * back, and subscribes to the events that show and hide the panel. OnDestroy takes those
 * subscriptions back before handing on to Panel. The savables come from the set
 * GameSettings::Default returns, and each toggle's callback shares ownership of its savable.
 */
#include "src/ui/meta/SettingsPanel.h"

#include "engine/platform/Application.h"
#include "engine/ui/Toggle.h"
#include "src/core/events/BackToHomeRequested.h"
#include "src/core/events/SettingsPanelRequested.h"
#include "src/core/save/AudioSettingSavable.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/MusicSettingSavable.h"
#include "src/core/save/VibrationsSettingSavable.h"
#include "src/feedback/FeedbackEventManager.h"

namespace {

void PlayClick() {
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::UiButtonClicked);
}

} // namespace

void SettingsPanel::Awake() {
    SavableSet& settings = GameSettings::Default();
    BindToggleToBoolSavable(musicSettingToggle.get(), settings.Get<MusicSettingSavable>());
    BindToggleToBoolSavable(audioSettingToggle.get(), settings.Get<AudioSettingSavable>());
    BindToggleToBoolSavable(vibrationsSettingToggle.get(), settings.Get<VibrationsSettingSavable>());
    SettingsPanelRequested::AddListener<&SettingsPanel::OnSettingsPanelRequested>(this);
    BackToHomeRequested::AddListener<&SettingsPanel::OnBackToHomeRequested>(this);
    subscribed = true;
    ListenToEscape();
    engine::Application::SetTargetFrameRate(TargetFrameRate);
}

void SettingsPanel::OnDestroy() {
    // The flag is set only after both listeners were added, so a panel whose Awake never ran
    // removes nothing.
    if (subscribed) {
        SettingsPanelRequested::RemoveListener<&SettingsPanel::OnSettingsPanelRequested>(this);
        BackToHomeRequested::RemoveListener<&SettingsPanel::OnBackToHomeRequested>(this);
        subscribed = false;
    }
    Panel::OnDestroy();
}

void SettingsPanel::BindToggleToBoolSavable(engine::Toggle* toggle,
                                            const std::shared_ptr<SingleValueSavable<bool>>& savable) {
    if (!toggle || !savable) return;
    toggle->SetIsOn(savable->value());
    // The shared_ptr is captured by value, which keeps the savable alive as long as the listener.
    // The value is stored before the click plays, so the feedback already follows the new setting.
    toggle->onValueChanged.AddListener([savable](bool on) {
        savable->SetValue(on);
        PlayClick();
    });
}

void SettingsPanel::OnBackToHomeRequested(const BackToHomeRequested&) {
    PlayClick();
    Hide(true);
}
