#pragma once
// The base of the UI controls the pointer works (Button, Toggle, Slider). A control reacts only
// while it is interactable, active and enabled, and every canvas group above it is interactable;
// otherwise it still takes the hit (the pointer is over UI) but does nothing.
#include "engine/core/Behaviour.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour {
public:
    bool interactable = true;

    bool IsInteractable() const;
    // The graphic on the control's own object, which is what the pointer hits.
    Graphic* targetGraphic() const;

protected:
    Selectable() = default;
};

} // namespace engine
