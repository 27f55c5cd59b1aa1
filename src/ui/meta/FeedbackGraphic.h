#pragma once
// A pool of floating feedback graphics of one kind: T is the UI graphic each copy of the template
// carries (a text label or an image).
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "src/ui/meta/FeedbackGraphicPool.h"

template <class T> class FeedbackGraphic : public FeedbackGraphicPool {
public:
    // Designer data: the graphic every copy is made from, anchored at the canvas centre.
    engine::Prefab<T> graphicTemplate;

    // Starts the next copy over `worldPosition`; nullptr without a template.
    T* Show(const engine::Vector3& worldPosition) { return static_cast<T*>(ShowGraphic(worldPosition)); }
    T* Pooled(int slot) const { return static_cast<T*>(PooledGraphic(slot)); }

protected:
    engine::Graphic* MakeCopy() override { return engine::Instantiate(graphicTemplate, transform()); }
};
