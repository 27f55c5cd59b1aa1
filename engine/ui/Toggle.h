#pragma once
// An on/off control: a click flips it. onValueChanged runs only when the value really changes.
// `graphic` (a checkmark) is enabled while the toggle is on. In a ToggleGroup, turning one toggle
// on turns the others off, and unless the group allows switching off, the toggle that is on
// stays on when clicked.
#include "engine/core/Object.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;

    // The checkmark follows the value from the start, whenever `graphic` was assigned.
    void OnEnable() override { ShowGraphic(); }
    void Start() override { ShowGraphic(); }
    void OnDestroy() override;
    void OnPointerClick(const PointerEventData& eventData) override;

    bool isOn() const { return on; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const;
    // Joins the group (leaving the old one); a toggle that is on turns the group's others off.
    void SetGroup(ToggleGroup* newGroup);

private:
    void Set(bool value, bool notify);
    void ShowGraphic() const;

    bool on = false;
    Ref<ToggleGroup> groupRef;
};

} // namespace engine
