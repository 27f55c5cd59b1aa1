/*
 * Runs a ring of reusable UI graphics. Each request projects the world point, takes the next slot,
 * stops what that slot was playing, resets its graphic and starts a new sequence. The pool is
 * built by Start or by the first request, whichever comes first. Slots hold handles, so a
 * destroyed copy is replaced when its turn comes, and OnDestroy stops every sequence.
 */
#include "src/ui/meta/FeedbackGraphicPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void FeedbackGraphicPool::Start() {
    EnsurePool();
}

void FeedbackGraphicPool::OnDestroy() {
    for (Sequence& sequence : animationSequencePool)
        sequence.Kill();
}

void FeedbackGraphicPool::EnsurePool() {
    if (poolMade) return;
    // Set before the work, so the set-up and its messages happen once even when no copy could be
    // made.
    poolMade = true;
    if (const Canvas* canvas = GetComponentInParent<Canvas>())
        canvasRectTransform = canvas->rectTransform();
    else
        Log::Warning(ClassName(),
                     gameObject()->name + " is not inside a canvas: its graphics show at its centre");
    for (int slot = 0; slot < PoolSize; ++slot)
        SlotGraphic(slot);
    // The colour is read from a copy that has not faded yet; ShowGraphic puts it back for every
    // showing.
    if (const Graphic* first = graphicPool[0].get())
        originalColor = first->color;
    else
        Log::Error(ClassName(), gameObject()->name + " has no graphic template: it shows nothing");
}

// The slot's copy, made anew when it has none (never made, or destroyed since), unseen.
Graphic* FeedbackGraphicPool::SlotGraphic(int slot) {
    if (Graphic* existing = graphicPool[slot].get()) return existing;
    Graphic* made = MakeCopy();
    if (!made) return nullptr;
    made->gameObject()->SetActive(false);
    graphicPool[slot] = made;
    return made;
}

Graphic* FeedbackGraphicPool::PooledGraphic(int slot) const {
    if (slot < 0 || slot >= PoolSize) return nullptr;
    return graphicPool[slot].get();
}

Vector2 FeedbackGraphicPool::WorldToAnchoredPosition(const Vector3& worldPosition) const {
    const Camera* camera = Camera::main();
    if (!camera) {
        if (!warnedNoCamera) Log::Warning(ClassName(), "no main camera: graphics show at the canvas centre");
        warnedNoCamera = true;
        return {};
    }
    const Vector3 v = camera->WorldToViewportPoint(worldPosition);
    const RectTransform* canvas = canvasRectTransform.get();
    const Vector2 size = canvas ? canvas->rect().size() : Vector2{};
    // Viewport coordinates run from 0 to 1 while the anchored position starts at the centre: on a
    // canvas 1080 wide, v.x = 0.75 gives 810 - 540 = 270. Without a canvas the size is zero, and
    // so is the result.
    return {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
}

Graphic* FeedbackGraphicPool::ShowGraphic(const Vector3& worldPosition) {
    EnsurePool();
    const Vector2 position = WorldToAnchoredPosition(worldPosition);
    const int slot = currentIndex;
    // Stopped before the reset: the old sequence would go on writing scale, position and alpha,
    // and its last callback would hide the graphic in the middle of the new showing.
    animationSequencePool[slot].Kill();
    Graphic* graphic = SlotGraphic(slot);
    if (!graphic) return nullptr;
    graphic->transform()->SetLocalScale(Vector3::Zero());
    graphic->color = originalColor;
    Animate(slot, *graphic, position);
    // Moves on only after a success, so a request that got no graphic leaves the same slot for the
    // next one.
    currentIndex = (currentIndex + 1) % PoolSize;
    return graphic;
}

void FeedbackGraphicPool::Animate(int slot, Graphic& graphic, Vector2 position) {
    RectTransform* rect = graphic.rectTransform();
    if (!rect) return;
    rect->SetAnchoredPosition(position);
    graphic.gameObject()->SetActive(true);
    // The tweens capture handles, so one that outlives its graphic reads a default and writes
    // nothing.
    Ref<Graphic> shown = &graphic;
    Ref<RectTransform> moved = rect;
    Tween rise = Tween::To([moved] { return moved ? moved->anchoredPosition() : Vector2{}; },
                           [moved](Vector2 p) {
                               if (RectTransform* r = moved.get()) r->SetAnchoredPosition(p);
                           },
                           Vector2{position.x, position.y + hideOffset}, showDuration + hideDuration)
                     .SetEase(Ease::OutCubic)
                     .SetTarget(rect);
    Tween fade = Tween::To([shown] { return shown ? shown->color.a : 0.0f; },
                           [shown](float a) {
                               if (Graphic* g = shown.get()) g->color.a = a;
                           },
                           0.0f, hideDuration)
                     .SetEase(Ease::OutCubic)
                     .SetTarget(&graphic);
    // With the default times the scale runs from 0 to 0.25 s, the rise from 0 to 1 s and the fade
    // from 0.25 to 1 s; at 1 s the callback deactivates the copy, which stays in its slot for
    // reuse.
    animationSequencePool[slot] =
        Sequence::Create()
            .Insert(0, Tween::Scale(graphic.transform(), 1.0f, showDuration).SetEase(Ease::OutBack))
            .Insert(0, rise)
            .Insert(showDuration, fade)
            .InsertCallback(showDuration + hideDuration,
                            [shown] {
                                if (Graphic* g = shown.get()) g->gameObject()->SetActive(false);
                            })
            .SetTarget(&graphic);
}
