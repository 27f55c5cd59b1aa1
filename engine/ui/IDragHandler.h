#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a Behaviour that follows the pointer after a press on its object's UI. The drag
// begins once the pointer has moved dragThreshold pixels from the press (or on the first
// movement when UsesDragThreshold is false) and ends with the release.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) {}
    virtual void OnDrag(const PointerEventData& eventData) = 0;
    virtual void OnEndDrag(const PointerEventData& eventData) {}
    virtual bool UsesDragThreshold() const { return true; }
};

} // namespace engine
