#pragma once
// Keeps at most one of its toggles on. Without allowSwitchOff, one stays on once any is on.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    // The toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    bool AnyOtherTogglesOn(const Toggle& except) const;
    void SetAllTogglesOff(bool notify = true);

    // Used by Toggle::SetGroup and by a toggle that turns on.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);

private:
    std::vector<Ref<Toggle>> toggles;
};

} // namespace engine
