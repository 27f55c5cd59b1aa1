#pragma once
// A simple emitter: particles leave the object's position in a cone around its forward axis, fly
// in world space and die after their lifetime. The simulation runs in Update whether or not any
// camera sees the effect, so a headless game knows when a one-shot effect has ended. The pool has
// a fixed size (maxParticles, taken at Play); nothing is allocated while it plays.
//
// IsPlaying() is true from Play() until Stop(), or, for a non-looping effect, until its duration
// has passed and its last particle has died. Particles alive at Stop() live out their lifetime
// (IsAlive() stays true) unless Stop(true) clears them.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleEffect : public Renderer {
public:
    static constexpr int DefaultMaxParticles = 256;

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float size;
        float age;
        float lifetime;
    };

    // Seconds of one emission cycle.
    float duration = 5;
    bool loop = true;
    // Particles per second while emitting.
    float emissionRate = 10;
    // Particles emitted at once at the start of every cycle.
    int burstCount = 0;
    Color startColor = Color::White();
    float startSize = 1;
    float startSpeed = 5;
    float startLifetime = 5;
    // Multiples of standard gravity (9.81 down).
    float gravityModifier = 0;
    // Half-angle of the emission cone, degrees.
    float shapeAngle = 25;
    bool playOnAwake = true;
    // Alpha falls linearly to 0 over each particle's life.
    bool fadeOut = true;
    bool useUnscaledTime = false;
    int maxParticles = DefaultMaxParticles;

    void Play();
    void Stop(bool clear = false);
    void Clear();
    // Emits now, even when stopped; beyond the pool's size the rest are dropped.
    void Emit(int count);
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return emitting; }
    bool IsAlive() const { return playing || !pool.empty(); }
    int particleCount() const { return static_cast<int>(pool.size()); }
    // Seconds into the current cycle.
    float time() const { return elapsed; }
    std::span<const Particle> particles() const { return pool; }

    // Advances the effect by dt seconds (Update does this every frame).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Bounds bounds() const override;
    void DrawSelf(RenderBackend& backend, const CameraState& camera, RenderStats& stats) override;
    int DefaultRenderQueue() const override { return RenderQueue::Transparent; }
    bool CanDraw() const override { return !pool.empty(); }

private:
    float NextUnit();
    void Spawn();
    void UpdateBounds() const;

    std::vector<Particle> pool;
    std::vector<Matrix4x4> matrices;
    std::vector<Color> colors;
    bool playing = false;
    bool emitting = false;
    float elapsed = 0;
    float emitCredit = 0;
    mutable Bounds liveBounds;
    mutable bool boundsStale = true;
    std::uint32_t rng = 0;
};

} // namespace engine
