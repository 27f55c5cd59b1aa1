#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a Behaviour that wants a click (press and release on the same handler) on its object's UI
// (its own graphics or those of its children, unless a nearer object handles it).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

} // namespace engine
