/*
 * Places the knob from the toggle's state at start and again from its change event.
 */
#include "src/ui/panels/SwitchKnob.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

void SwitchKnob::Start() {
    engine::Toggle* control = toggle.get();
    if (!control) return;
    Place(control->isOn());
    engine::Ref<SwitchKnob> self = this;
    // The listener holds a Ref and checks it, since the toggle may outlive the knob.
    control->onValueChanged.AddListener([self](bool on) {
        if (SwitchKnob* knob = self.get()) knob->Place(on);
    });
}

void SwitchKnob::Place(bool on) {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->SetAnchors({on ? 1.0f : 0.0f, 0.5f}, {on ? 1.0f : 0.0f, 0.5f});
    // With an inset of 52, off is +52 from the left end and on is -52 from the right.
    rect->SetAnchoredPosition({on ? -inset : inset, 0});
}
