#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a Behaviour that wants the release of a press that began on its object's UI (its own
// graphics or those of its children, unless a nearer object handles it).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

} // namespace engine
