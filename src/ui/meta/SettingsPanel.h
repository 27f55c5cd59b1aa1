#pragma once
// The settings screen: three toggles for music, sound and vibrations, each bound two-way to its
// persisted setting. A toggle shows the stored value from the panel's creation on (whether shown
// or not); flipping it stores the new value at once, which the sound players and the feedback
// manager read, and plays the click feedback. A change made elsewhere later does not move the
// toggle. The screen shows on SettingsPanelRequested and hides on BackToHomeRequested (the back
// button, the back key), playing the click feedback for every such request, shown or not. It
// also fixes the application's frame-rate target at 60.
#include <memory>

#include "engine/core/Object.h"
#include "src/core/save/SingleValueSavable.h"
#include "src/ui/panels/Panel.h"

class BackToHomeRequested;
class SettingsPanelRequested;
namespace engine {
class Toggle;
}

class SettingsPanel : public Panel {
public:
    static constexpr int TargetFrameRate = 60;

    // Designer data.
    engine::Ref<engine::Toggle> musicSettingToggle;
    engine::Ref<engine::Toggle> audioSettingToggle;
    engine::Ref<engine::Toggle> vibrationsSettingToggle;

    void Awake() override;
    void OnDestroy() override;

    // The toggle takes the savable's value first; only then is the change callback attached, so
    // binding stores nothing and plays nothing. A missing toggle is skipped.
    static void BindToggleToBoolSavable(engine::Toggle* toggle,
                                        const std::shared_ptr<SingleValueSavable<bool>>& savable);

private:
    void OnSettingsPanelRequested(const SettingsPanelRequested&) { Show(true); }
    void OnBackToHomeRequested(const BackToHomeRequested&);

    bool subscribed = false;
};
