/*
 * Simulates a pool of particles and draws it as one instanced batch of camera-facing quads.
 * Update() feeds frame time to Simulate(), which ages and moves the live particles, then adds new
 * ones through Emit() and Spawn(). playing and emitting are separate, so an effect can finish its
 * particles after emission ends. Pool changes mark the bounds stale, and bounds() recomputes them
 * when asked.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderStats.h"

namespace engine {
namespace {
constexpr float Gravity = 9.81f;
// Each effect draws from its own sequence: visual randomness must not shift the game's shared
// generator, or adding an effect would change how a seeded run plays.
std::uint32_t nextSeed = 0x9E3779B9u;
} // namespace

float ParticleEffect::NextUnit() {
    // 0 means not seeded yet. The seed is forced odd because xorshift would stay at 0 forever;
    // from a nonzero state it never reaches 0, so this runs once per effect.
    if (rng == 0) {
        nextSeed = nextSeed * 1664525u + 1013904223u;
        rng = nextSeed | 1u;
    }
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return static_cast<float>(rng >> 8) / 16777216.0f;
}

void ParticleEffect::Play() {
    // This also ignores a one-shot that has stopped emitting but still has live particles.
    if (playing) return;
    auto capacity = static_cast<std::size_t>(std::max(0, maxParticles));
    if (pool.capacity() < capacity) {
        pool.reserve(capacity);
        matrices.reserve(capacity);
        colors.reserve(capacity);
    }
    playing = emitting = true;
    elapsed = 0;
    emitCredit = 0;
    Emit(burstCount);
}

void ParticleEffect::Stop(bool clear) {
    playing = emitting = false;
    if (clear) Clear();
}

void ParticleEffect::Clear() {
    pool.clear();
    boundsStale = true;
}

void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(pool.size()) < maxParticles; ++i)
        Spawn();
    boundsStale = true;
}

// The square root spreads points evenly over the disc: a quarter of them fall within half the
// radius. The clamp to 89 degrees keeps tan finite, and the lifetime floor keeps DrawSelf() from
// dividing by zero.
void ParticleEffect::Spawn() {
    // A uniform point of the unit disc widens forward into the cone.
    float radius = std::sqrt(NextUnit()), angle = NextUnit() * 2.0f * Mathf::PI;
    float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
    Vector3 local =
        Vector3{radius * std::cos(angle) * spread, radius * std::sin(angle) * spread, 1.0f}.Normalized();
    const Transform* t = transform();
    Vector3 direction = t->rotation() * local;
    pool.push_back(
        Particle{t->position(), direction * startSpeed, startSize, 0.0f, std::max(startLifetime, 1e-4f)});
}

void ParticleEffect::Simulate(float dt) {
    if (!playing && pool.empty()) return;
    if (dt < 0) dt = 0;
    const Vector3 fall{0, -Gravity * gravityModifier * dt, 0};
    for (std::size_t i = 0; i < pool.size();) {
        Particle& p = pool[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, and i stays put so that it is processed next. The
            // pool's order is not kept.
            p = pool.back();
            pool.pop_back();
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * dt;
        ++i;
    }
    if (emitting) {
        elapsed += dt;
        float emitTime = dt;
        if (elapsed >= duration) {
            if (loop && duration > 0) {
                // The overflow runs in the next cycle, which opens with its burst.
                elapsed = std::fmod(elapsed, duration);
                Emit(burstCount);
            } else {
                // Only the part of the step before the end counts: with duration 5, elapsed 5.2
                // and dt 0.3, emission runs for 0.1 seconds.
                emitTime = std::max(0.0f, dt - (elapsed - duration));
                elapsed = duration;
                emitting = false;
            }
        }
        // The fraction carries over between steps: at 10 per second and dt 0.016 a step earns
        // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        emitCredit += std::max(0.0f, emissionRate) * emitTime;
        int whole = static_cast<int>(emitCredit);
        emitCredit -= static_cast<float>(whole);
        Emit(whole);
    }
    if (!emitting && pool.empty()) playing = false;
    boundsStale = true;
}

void ParticleEffect::UpdateBounds() const {
    boundsStale = false;
    if (pool.empty()) {
        liveBounds = Bounds{transform()->position(), Vector3::Zero()};
        return;
    }
    Vector3 lo = pool[0].position, hi = pool[0].position;
    float largest = 0;
    for (const Particle& p : pool) {
        lo = Vector3::Min(lo, p.position);
        hi = Vector3::Max(hi, p.position);
        largest = std::max(largest, p.size);
    }
    // Billboards reach half their size past their centre in any direction.
    Vector3 margin = Vector3::One() * (largest * 0.5f);
    liveBounds = Bounds::FromMinMax(lo - margin, hi + margin);
}

void ParticleEffect::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    Renderer::OnDisable();
    // Leaves playing false and the pool empty; otherwise Play() would return early when the effect
    // is enabled again.
    Stop(true);
}

void ParticleEffect::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

Bounds ParticleEffect::bounds() const {
    // Only a camera asks, so a headless game never spends a frame on it.
    if (boundsStale) UpdateBounds();
    return liveBounds;
}

void ParticleEffect::DrawSelf(RenderBackend& backend, const CameraState& camera, RenderStats& stats) {
    const Material* mat = sharedMaterial().get();
    if (pool.empty() || !mat) return;
    // Clearing keeps the capacity reserved in Play(). Both lists are filled in step, so entry i of
    // each belongs to the same particle.
    matrices.clear();
    colors.clear();
    for (const Particle& p : pool) {
        // Billboards: the quad takes the camera's rotation, so it faces the camera.
        matrices.push_back(Matrix4x4::TRS(p.position, camera.rotation, Vector3::One() * p.size));
        Color c = startColor;
        if (fadeOut) c.a *= 1.0f - p.age / p.lifetime;
        colors.push_back(c);
    }
    static const MeshHandle quad = Mesh::Quad();
    backend.DrawMesh(*quad, *mat, 0, matrices, colors);
    ++stats.drawCalls;
    ++stats.meshDraws;
    stats.instances += static_cast<int>(matrices.size());
    stats.triangles += static_cast<long long>(quad->triangleCount() * matrices.size());
}

} // namespace engine
