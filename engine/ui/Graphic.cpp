/*
 * Keeps the shared list of enabled graphics up to date, and reads inherited alpha and clipping
 * from `UiState` on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiState.h"

namespace engine {

Graphic::~Graphic() {
    // A graphic destroyed while still listed would leave a dangling pointer in the shared list.
    Leave();
}
void Graphic::OnEnable() {
    Join();
}
void Graphic::OnDisable() {
    Leave();
}

void Graphic::Join() {
    if (activeSlot >= 0) return;
    activeSlot = static_cast<std::int32_t>(active.size());
    active.push_back(this);
}

// Swap-remove keeps leaving O(1); the list has no order to keep.
void Graphic::Leave() {
    if (activeSlot < 0) return;
    Graphic* last = active.back();
    active[static_cast<std::size_t>(activeSlot)] = last;
    // Leaving slot 1 of 4 moves the entry from slot 3 into it. When `last` is this graphic, the
    // write lands on its own slot, so the reset to -1 has to come afterwards.
    last->activeSlot = activeSlot;
    active.pop_back();
    activeSlot = -1;
}

RectTransform* Graphic::rectTransform() const {
    if (!rectCache) rectCache = GetComponent<RectTransform>();
    return rectCache.get();
}

float Graphic::EffectiveAlpha() const {
    return color.a * UiState::Of(*gameObject()).alpha;
}

bool Graphic::ClipRect(Rect& out) const {
    UiState state = UiState::Of(*gameObject());
    if (state.clipped) out = state.clipRect;
    return state.clipped;
}

} // namespace engine
