/*
 * Spawn fills a pool of icons at scale zero, and Play builds one sequence over them, in which
 * AddFlight places each icon's scale and path tweens at its own start time. Both ends are read
 * once per play and shared by its flights, while each flight draws its own waypoint. The tween
 * callbacks reach the icons through Refs and skip those that are gone. OnDestroy kills the
 * sequence, so no flight outlasts this component.
 */
#include "src/ui/meta/UIParticleJumpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "src/core/events/VibrationRequested.h"

using namespace engine;

namespace {

void SetScale(const Ref<RectTransform>& particle, float scale) {
    if (RectTransform* rect = particle.get()) rect->transform()->SetLocalScale({scale, scale, scale});
}

// A uniform scale tween of the particle from a fixed start, so it does not depend on what ran
// before it in the same step.
Tween ScaleBetween(const Ref<RectTransform>& particle, float from, float to, float seconds) {
    return Tween::To([from] { return from; }, [particle](float s) { SetScale(particle, s); }, to, seconds)
        .SetTarget(particle.get());
}

} // namespace

void UIParticleJumpAnimation::Awake() {
    Spawn();
}

void UIParticleJumpAnimation::OnDestroy() {
    sequence.Kill();
}

void UIParticleJumpAnimation::Spawn() {
    if (spawned) return;
    // Set before the template check, so a missing template is reported once and not at every call.
    spawned = true;
    if (particleCount > 0 && !particlePrefab) {
        Log::Error(ClassName(), gameObject()->name + " has no particle template: it jumps nothing");
        return;
    }
    // A negative count cast to size_t would ask for an enormous reserve; it reserves nothing
    // instead, and the loop below does not run.
    particles.reserve(particleCount > 0 ? static_cast<std::size_t>(particleCount) : 0);
    for (int i = 0; i < particleCount; ++i) {
        RectTransform* particle = Instantiate(particlePrefab, transform());
        if (!particle) continue;
        particle->transform()->SetLocalScale(Vector3::Zero());
        particles.emplace_back(particle);
    }
}

Vector2 UIParticleJumpAnimation::CalculateRandomWaypoint() const {
    const RectTransform* from = source.get();
    const RectTransform* to = destination.get();
    if (!from || !to) return {};
    const Vector2 s = from->screenPivot();
    const Vector2 d = to->screenPivot();
    const Vector2 middle{(s.x + d.x) * 0.5f, (s.y + d.y) * 0.5f};
    const Vector2 delta{d.x - s.x, d.y - s.y};
    const float r = Random::Range(-1.0f, 1.0f);
    // (-delta.y, delta.x) is the line turned by 90 degrees at the same length. From (0, 0) to
    // (100, 0) with jumpMultiplier 0.25, r = 1 gives (50, 25) and r = -1 gives (50, -25).
    return {middle.x - r * jumpMultiplier * delta.y, middle.y + r * jumpMultiplier * delta.x};
}

void UIParticleJumpAnimation::Play() {
    // The old flights must end first, or two sequences would move the same icons.
    sequence.Kill();
    if (particles.empty()) return;
    const RectTransform* from = source.get();
    const RectTransform* to = destination.get();
    if (!from || !to) {
        if (!warnedMissingEnds)
            Log::Warning(ClassName(), gameObject()->name + " has no source or destination: it jumps nothing");
        warnedMissingEnds = true;
        return;
    }
    const Vector2 start = from->screenPivot();
    const Vector2 end = to->screenPivot();
    Sequence flights = Sequence::Create();
    // With the defaults the five icons leave at 0, 0.1, 0.2, 0.3 and 0.4 seconds, and the last
    // lands at 0.9.
    for (std::size_t i = 0; i < particles.size(); ++i)
        AddFlight(flights, particles[i], interval * static_cast<float>(i), start, end);
    sequence = flights.SetUpdate(true).SetTarget(this);
}

void UIParticleJumpAnimation::AddFlight(Sequence& flights, const Ref<RectTransform>& particle, float start,
                                        Vector2 from, Vector2 to) {
    RectTransform* rect = particle.get();
    if (!rect) return;
    // Done at once for every icon, not at its start time: this also resets an icon cut off
    // mid-flight, and scale zero hides it until its turn.
    rect->SetScreenPivot(from);
    rect->transform()->SetLocalScale(Vector3::Zero());
    const Vector2 waypoint = CalculateRandomWaypoint();
    const float half = duration * 0.5f;
    Tween path = Tween::Path(
                     [particle] {
                         const RectTransform* r = particle.get();
                         const Vector2 p = r ? r->screenPivot() : Vector2{};
                         return Vector3{p.x, p.y, 0};
                     },
                     [particle](Vector3 p) {
                         if (RectTransform* r = particle.get()) r->SetScreenPivot({p.x, p.y});
                     },
                     {Vector3{waypoint.x, waypoint.y, 0}, Vector3{to.x, to.y, 0}}, duration)
                     .SetEase(Ease::OutQuad)
                     .SetTarget(rect);
    // Copied so that the callback needs nothing from this component; a later change of the setting
    // applies from the next play.
    const bool vibrate = vibrationsEnabled;
    // With the defaults an icon appears at scale 1, reaches 2 after 0.25 seconds and is back at 1
    // after 0.5, when the callback hides it. The path runs alongside for the full duration.
    flights.Insert(start, ScaleBetween(particle, 1, rescale, half))
        .Insert(start, path)
        .Insert(start + half, ScaleBetween(particle, rescale, 1, half))
        .InsertCallback(start + duration, [particle, vibrate] {
            SetScale(particle, 0);
            if (vibrate) VibrationRequested::Raise(VibrationType::LightImpact);
        });
}
