/*
 * Keeps the member list and turns the other members off when one goes on. Members go off through
 * their own Set, which calls back into AnyOtherTogglesOn to learn whether they may.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& ref : toggles)
        if (Toggle* t = ref.get(); t && t->isOn()) return t;
    return nullptr;
}

bool ToggleGroup::AnyOtherTogglesOn(const Toggle& except) const {
    for (const Ref<Toggle>& ref : toggles)
        if (Toggle* t = ref.get(); t && t != &except && t->isOn()) return true;
    return false;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Without this, Toggle::Set would refuse to turn off the last toggle that is on. The caller's
    // setting is restored after the walk.
    allowSwitchOff = true;
    // Copy: a listener may leave or join the group while we walk it.
    std::vector<Ref<Toggle>> members = toggles;
    for (const Ref<Toggle>& ref : members)
        if (Toggle* t = ref.get()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = keep;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Dead references are dropped here, and a toggle that registers twice keeps a single entry.
    std::erase_if(toggles, [](const Ref<Toggle>& ref) { return !ref; });
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles, [&](const Ref<Toggle>& ref) { return !ref || ref == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Walks a copy, since listeners run by SetIsOn may change the membership and invalidate the
    // iteration.
    std::vector<Ref<Toggle>> members = toggles;
    for (const Ref<Toggle>& ref : members) {
        Toggle* other = ref.get();
        if (!other || other == &toggle || !other->isOn()) continue;
        notify ? other->SetIsOn(false) : other->SetIsOnWithoutNotify(false);
    }
}

} // namespace engine
