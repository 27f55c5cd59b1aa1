#pragma once
// A component with the lifecycle hooks. Override only what you need: the runtime notices at
// AddComponent which of Update, LateUpdate and FixedUpdate a class declares and calls only those,
// so an idle component costs nothing per frame. Hooks must be public.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Lifecycle;
class RoutineScheduler;

enum HookBits : std::uint32_t {
    HookUpdate = 1u << 0,
    HookLateUpdate = 1u << 1,
    HookFixedUpdate = 1u << 2,
};

class Behaviour : public Component {
public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called once on both sides when a new overlapping pair begins.
    virtual void OnContactStart(Collider& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}

    bool enabled() const { return lifecycle.enabledSelf; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return lifecycle.activeAndEnabled; }
    bool HasStarted() const { return lifecycle.started; }

    // Runs the routine at once up to its first wait, then resumes it once per frame after Update.
    // It ends with this component (destroyed) or when its object is deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    Behaviour() = default;

public:
    // What the lifecycle keeps on every behaviour; only the lifecycle reads or writes it.
    struct LifecycleRecord {
        std::uint32_t hooks = 0;
        bool enabledSelf = true;
        bool awoken = false;
        bool activeAndEnabled = false;
        bool started = false;
        bool startQueued = false;
        bool awakeQueued = false;
        // Positions in the lifecycle's hook lists, kept so removal is O(1).
        std::int32_t updateSlot = -1;
        std::int32_t lateUpdateSlot = -1;
        std::int32_t fixedUpdateSlot = -1;
    };
    class LifecycleAccess {
        friend class Lifecycle;
        static LifecycleRecord& Of(Behaviour& b) { return b.lifecycle; }
    };
    class RoutineAccess {
        friend class RoutineScheduler;
        static std::int32_t& Count(Behaviour& b) { return b.routineCount; }
    };

private:
    LifecycleRecord lifecycle;
    std::int32_t routineCount = 0;
};

template <class T> constexpr std::uint32_t HookMaskOf() {
    std::uint32_t mask = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= HookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            mask |= HookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            mask |= HookFixedUpdate;
    }
    return mask;
}

} // namespace engine
