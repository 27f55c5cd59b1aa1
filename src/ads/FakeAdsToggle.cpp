/*
 * Reads the saved switch into the control once, in Awake; from then on values go only the other
 * way, through Store.
 */
#include "src/ads/FakeAdsToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "src/core/save/FakeAdsSavable.h"
#include "src/core/save/GameSettings.h"

void FakeAdsToggle::Awake() {
    toggle = GetComponent<engine::Toggle>();
    engine::Toggle* control = toggle.get();
    if (!control) {
        engine::Log::Error("FakeAdsToggle",
                           gameObject()->name + " has no Toggle to show the simulated ads on");
        return;
    }
    // Set without notifying, so showing the stored value does not count as a change.
    control->SetIsOnWithoutNotify(GameSettings::Default().Get<FakeAdsSavable>()->value());
    // Captures nothing and calls a static method, so the handler does not depend on this
    // component.
    control->onValueChanged.AddListener([](bool on) { Store(on); });
}

void FakeAdsToggle::Store(bool on) {
    GameSettings::Default().Get<FakeAdsSavable>()->SetValue(on);
}
