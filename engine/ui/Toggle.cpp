/*
 * Toggle changes its value through Set, which first lets an enabled group refuse a switch-off,
 * then stores the value, has the group turn the others off, updates the checkmark and finally runs
 * the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::OnDestroy() {
    if (ToggleGroup* g = groupRef.get()) g->UnregisterToggle(*this);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!on);
}

ToggleGroup* Toggle::group() const {
    return groupRef.get();
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = groupRef.get()) old->UnregisterToggle(*this);
    groupRef = newGroup;
    if (!newGroup) return;
    // Registration comes before the notification, so that the others find this toggle among the
    // members and agree to go off.
    newGroup->RegisterToggle(*this);
    if (on) newGroup->NotifyToggleOn(*this, true);
}

void Toggle::Set(bool value, bool notify) {
    if (value == on) return;
    ToggleGroup* g = groupRef.get();
    // The last toggle on in a group that must keep one on refuses to go off.
    if (!value && g && g->isActiveAndEnabled() && !g->allowSwitchOff && !g->AnyOtherTogglesOn(*this)) return;
    // Stored before the group is told: each other toggle going off asks AnyOtherTogglesOn, which
    // must already see this one on.
    on = value;
    if (on && g && g->isActiveAndEnabled()) g->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = graphic.get()) g->SetEnabled(on);
}

} // namespace engine
