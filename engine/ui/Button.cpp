/*
 * Gates the tint and the click on IsInteractable but releases unconditionally, so a button made
 * non-interactable mid-press still loses its tint.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) pressTint.Press(targetGraphic());
}

void Button::OnPointerUp(const PointerEventData&) {
    pressTint.Release();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace engine
