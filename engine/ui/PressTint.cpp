/*
 * Tints one graphic at a time, remembering both its own colour and the tinted one.
 */
#include "engine/ui/PressTint.h"

#include "engine/ui/Graphic.h"

namespace engine {

void PressTint::Press(Graphic* graphic) {
    // Ending an earlier press first keeps `original` from being read off an already tinted
    // graphic.
    Release();
    if (!graphic) return;
    target = graphic;
    original = graphic->color;
    applied = Color{original.r * tint.r, original.g * tint.g, original.b * tint.b, original.a * tint.a};
    graphic->color = applied;
    pressed = true;
}

void PressTint::Release() {
    if (!pressed) return;
    pressed = false;
    Graphic* graphic = target.get();
    target = nullptr;
    if (graphic && graphic->color == applied) graphic->color = original;
}

} // namespace engine
