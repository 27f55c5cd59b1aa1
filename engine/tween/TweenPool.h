#pragma once
// Owns every tween and sequence in reusable slots and advances the top-level ones once per frame.
// Killing only marks a tween; its slot is released when no tween code is running (never during an
// update or inside a callback), so callbacks may create and kill tweens freely. A released core is
// renewed and kept for the next tween of its type: once play has made as many tweens at a time as
// it ever does, making and ending them allocates nothing.
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenId.h"

namespace engine {

class TweenPool {
    using Recycled = std::vector<std::unique_ptr<TweenCore>>;

public:
    // A new top-level core of type Core, named by `id`: a renewed one of that type when there is one.
    template <class Core> static Core& Make(TweenId& id) {
        static Recycled kept;
        return static_cast<Core&>(Take(kept, &New<Core>, id));
    }
    // The live tween the id names, or nullptr once it was killed or completed.
    static TweenCore* Find(TweenId id);
    static TweenId IdOf(const TweenCore* core);

    static void Update(float deltaTime, float unscaledDeltaTime);
    // Stops a top-level tween without callbacks.
    static void Kill(TweenCore* core);
    // Jumps a top-level tween to its end and stops it; deferred to the end of its step when called
    // from inside its own callbacks.
    static void Complete(TweenCore* core, bool callbacks);
    // Lays `child` out in `sequence` at `start`; false (and a warning) when it may not go there.
    static bool Nest(SequenceCore* sequence, TweenCore* child, double start);

    static int KillTarget(const Object* target, bool complete);
    static int KillAll(bool complete);
    static int KillOrphans();
    static bool IsTweening(const Object* target);
    static int ActiveCount();
    static void Reset();

    // Open while tween code or a callback runs; memory is released when the last one closes.
    class BusyScope {
    public:
        BusyScope();
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
    };

private:
    template <class Core> static std::unique_ptr<TweenCore> New() { return std::make_unique<Core>(); }
    static TweenCore& Take(Recycled& kept, std::unique_ptr<TweenCore> (*make)(), TweenId& id);
    static void MarkKilled(TweenCore* core);
    static void Step(TweenCore* core, double dt);
    static void Free(std::uint32_t index);
    static void Compact();
};

} // namespace engine
