#pragma once
// Short-lived graphics that pop up over a point of the 3D world, rise and fade (the plus-scores over
// taken coins). Ten copies of a template are made when the component starts and used in turn, so a
// burst of requests allocates no graphics; the eleventh request within a second takes over the
// oldest copy, cutting its animation off where it stands. The copies sit under this object, which
// must cover the canvas: positions are relative to the canvas centre.
//
// FeedbackGraphic<T> gives the copies their type (a text label or an image); this holds the work.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Graphic;
class RectTransform;
} // namespace engine

class FeedbackGraphicPool : public engine::Behaviour {
public:
    static constexpr int PoolSize = 10;

    // Designer data: pop-in seconds, fade-out seconds and the rise in canvas units.
    float showDuration = 0.25f;
    float hideDuration = 0.75f;
    float hideOffset = 200;

    void Start() override;
    void OnDestroy() override;

    // Where the main camera sees `worldPosition`, relative to the canvas centre in canvas units.
    engine::Vector2 WorldToAnchoredPosition(const engine::Vector3& worldPosition) const;

    int CurrentIndex() const { return currentIndex; }
    // The copy in `slot`, or nullptr before the pool is made or once that copy was destroyed.
    engine::Graphic* PooledGraphic(int slot) const;

protected:
    // Starts the next copy over `worldPosition` and returns it, for the subclass to fill in;
    // nullptr when there is no template to copy.
    engine::Graphic* ShowGraphic(const engine::Vector3& worldPosition);
    // A fresh copy of the template under this object.
    virtual engine::Graphic* MakeCopy() = 0;

private:
    void EnsurePool();
    engine::Graphic* SlotGraphic(int slot);
    void Animate(int slot, engine::Graphic& graphic, engine::Vector2 position);

    engine::Ref<engine::RectTransform> canvasRectTransform;
    engine::Color originalColor = engine::Color::White();
    std::array<engine::Sequence, PoolSize> animationSequencePool{};
    std::array<engine::Ref<engine::Graphic>, PoolSize> graphicPool{};
    int currentIndex = 0;
    bool poolMade = false;
    mutable bool warnedNoCamera = false;
};
