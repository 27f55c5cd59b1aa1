#pragma once
// Runs onClick when a press and a release land on it while it is interactable. While the finger
// is down on an interactable button its graphic is tinted (pressTint), so the press shows.
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/PressTint.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler {
public:
    UiEvent<> onClick;
    PressTint pressTint;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;
    // A button switched off mid-press must not keep its pressed look.
    void OnDisable() override { pressTint.Release(); }
};

} // namespace engine
