#pragma once
// Clips the UI below it to its own rect: nothing outside shows, and pointer hits outside miss
// its children. The renderer reads showMaskGraphic to decide whether the mask's own graphic draws.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class RectTransform;

class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;

    RectTransform* rectTransform() const;

private:
    mutable Ref<RectTransform> rectCache;
};

} // namespace engine
