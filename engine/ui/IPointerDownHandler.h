#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a Behaviour that wants the pointer press on its object's UI (its own graphics
// or those of its children, unless a nearer object handles it).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

} // namespace engine
