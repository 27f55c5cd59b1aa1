#pragma once
// When each behaviour hears its hooks: Awake once when its object is first active, OnEnable and
// OnDisable on every change of "active and enabled", Start before its first Update, and the
// update hooks each frame. Only what is active and enabled sits in the hook lists: a long track
// keeps thousands of hidden behaviours that no frame should have to step over.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObjects;

class Lifecycle {
public:
    explicit Lifecycle(const SceneObjects& objects) : objects(objects) {}

    // A behaviour just added to its object, with the update hooks its class declares.
    void Attach(Behaviour* behaviour, std::uint32_t hooks);
    // Brings a behaviour in line with its object's state and its own enabled flag.
    void Refresh(Behaviour* behaviour);

    // While a construction is open, new behaviours of active objects wait; when the outermost
    // one closes they wake in the order they were made (or shown).
    void OpenConstruction() { ++constructionDepth; }
    void CloseConstruction();

    void RunPendingStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedUpdates();

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // For the destruction: OnDisable when it was active and enabled, OnDestroy when it ever woke,
    // then out of the hook lists.
    void Retire(Behaviour* behaviour);
    void NotifyDestroyed(Behaviour* behaviour);
    void Forget(Behaviour* behaviour);
    // Every behaviour leaves the hook lists at once (the whole scene goes).
    void ForgetAll();
    // Drops the queued Awakes and Starts of a scene that is gone.
    void DropPending();
    // Closes the places that Forget left in the hook lists.
    void Compact();
    // Empties the hook lists and closes every construction (for a reset).
    void Reset();

private:
    struct HookList {
        std::vector<Behaviour*> entries;
        bool hasHoles = false;
    };

    static Behaviour::LifecycleRecord& RecordOf(Behaviour* behaviour) {
        return Behaviour::LifecycleAccess::Of(*behaviour);
    }
    static std::int32_t& SlotFor(Behaviour* behaviour, std::uint32_t bit);
    HookList& ListFor(std::uint32_t bit);
    void Register(Behaviour* behaviour);
    void Unregister(Behaviour* behaviour);
    void QueueAwake(Behaviour* behaviour);
    void CompactList(HookList& list, std::uint32_t bit);
    template <class Call> static void RunList(HookList& list, const char* hook, Call&& call);
    template <class Call> void SendToAll(const char* hook, Call&& call);

    const SceneObjects& objects;
    HookList update, lateUpdate, fixedUpdate;
    std::vector<Ref<Behaviour>> pendingStart;
    std::vector<Ref<Behaviour>> pendingAwake;
    int constructionDepth = 0;
};

} // namespace engine
