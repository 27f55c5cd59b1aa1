#pragma once
// Sends a handful of icons (coins) flying on curved paths from one UI point to another: each leaves
// `interval` after the one before, grows to `rescale` and back on the way, vanishes on arrival and,
// with vibrations enabled, ticks a light haptic. The icons are made once, when the animation is
// created, and reused by every play; playing again while a jump runs starts it over from the source.
//
// Positions are the rects' pivots on screen: the path runs from where the source stands when the
// jump is played, through a waypoint pushed sideways off the straight line, to where the
// destination stands then; a destination that goes away mid-flight does not stop the icons.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Sequence.h"
#include "src/ui/meta/UIAnimation.h"

namespace engine {
class RectTransform;
}

class UIParticleJumpAnimation : public UIAnimation {
public:
    // Designer data.
    engine::Prefab<engine::RectTransform> particlePrefab;
    int particleCount = 5;
    engine::Ref<engine::RectTransform> source;
    engine::Ref<engine::RectTransform> destination;
    float interval = 0.1f;
    float duration = 0.5f;
    float rescale = 2;
    float jumpMultiplier = 0.25f;
    bool vibrationsEnabled = false;

    void Awake() override;
    void OnDestroy() override;

    void Play() override;
    // Makes the icons, once: particleCount copies of the template under this object, unseen.
    void Spawn();
    // The midpoint between source and destination pushed sideways, perpendicular to the line
    // between them, by up to jumpMultiplier times their distance (a fresh draw each call).
    engine::Vector2 CalculateRandomWaypoint() const;

    const std::vector<engine::Ref<engine::RectTransform>>& Particles() const { return particles; }
    bool IsJumping() const { return sequence.IsActive(); }

private:
    void AddFlight(engine::Sequence& flights, const engine::Ref<engine::RectTransform>& particle, float start,
                   engine::Vector2 from, engine::Vector2 to);

    std::vector<engine::Ref<engine::RectTransform>> particles;
    engine::Sequence sequence;
    bool spawned = false;
    bool warnedMissingEnds = false;
};
