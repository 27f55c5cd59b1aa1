/*
 * Drives the hooks of behaviours from one record per behaviour, which holds its flags and its slot
 * in each hook list. Attach and Refresh compare that record with the object's state, wake the
 * behaviour, move it in or out of the lists and queue its Start; the Run methods then walk the
 * queue and the lists. Leaving a list only nulls the entry, so a list can change while it is
 * walked, and Compact later closes the holes and renumbers the slots.
 */
#include "engine/core/Lifecycle.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObjects.h"

namespace engine {

namespace {

// A failing hook is logged with its class and contained: the frame goes on.
template <class F> void Guarded(const Component* target, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        // The class name is read after the throw, so the target has to outlive its own hook.
        Log::Error(target->ClassName(), std::string(hook) + " failed: " + e.what());
    } catch (...) {
        Log::Error(target->ClassName(), std::string(hook) + " failed with an unknown exception");
    }
}

constexpr std::uint32_t HookBitsList[] = {HookUpdate, HookLateUpdate, HookFixedUpdate};

} // namespace

// Hands out a reference, so callers update the record in place. A negative slot means the
// behaviour is not in that list.
std::int32_t& Lifecycle::SlotFor(Behaviour* behaviour, std::uint32_t bit) {
    Behaviour::LifecycleRecord& record = RecordOf(behaviour);
    if (bit == HookUpdate) return record.updateSlot;
    if (bit == HookLateUpdate) return record.lateUpdateSlot;
    return record.fixedUpdateSlot;
}

Lifecycle::HookList& Lifecycle::ListFor(std::uint32_t bit) {
    if (bit == HookUpdate) return update;
    if (bit == HookLateUpdate) return lateUpdate;
    return fixedUpdate;
}

void Lifecycle::Attach(Behaviour* behaviour, std::uint32_t hooks) {
    // Stored first, because Refresh may reach Register, which reads the hooks to choose the lists.
    RecordOf(behaviour).hooks = hooks;
    Refresh(behaviour);
}

void Lifecycle::Refresh(Behaviour* b) {
    Behaviour::LifecycleRecord& record = RecordOf(b);
    if (!record.awoken) {
        // Nothing is recorded for a hidden behaviour; the Refresh that follows its activation
        // wakes it.
        if (!b->gameObject()->activeInHierarchy() || b->IsDestroyPending()) return;
        if (constructionDepth > 0) {
            QueueAwake(b); // the construction's end handles it
            return;
        }
        // Set before the call, so a Refresh triggered from inside Awake cannot wake it a second
        // time. An Awake that throws counts as done too.
        record.awoken = true;
        Guarded(b, "Awake", [b] { b->Awake(); });
    }
    // The Awake may have changed the object or the component: read the state again.
    bool want = b->gameObject()->activeInHierarchy() && record.enabledSelf && !b->IsDestroyPending();
    if (want == record.activeAndEnabled) return;
    // The flag and the lists change before the hook runs. If OnEnable disables its own behaviour,
    // the nested Refresh then sees a real difference and sends OnDisable.
    record.activeAndEnabled = want;
    if (want)
        Register(b);
    else
        Unregister(b);
    if (want) {
        Guarded(b, "OnEnable", [b] { b->OnEnable(); });
        // OnEnable may have switched the behaviour off again, so the flag is read once more;
        // startQueued keeps it from entering the queue twice.
        if (!record.started && !record.startQueued && record.activeAndEnabled) {
            record.startQueued = true;
            pendingStart.emplace_back(b);
        }
    } else {
        Guarded(b, "OnDisable", [b] { b->OnDisable(); });
    }
}

// Only behaviours on active objects wait for the end of a construction: most parts of a template
// are built hidden, and those wake (or are queued) when they are shown.
void Lifecycle::QueueAwake(Behaviour* b) {
    Behaviour::LifecycleRecord& record = RecordOf(b);
    if (record.awakeQueued) return;
    record.awakeQueued = true;
    pendingAwake.emplace_back(b);
}

void Lifecycle::CloseConstruction() {
    // With two nested constructions the inner close takes the depth from 2 to 1 and returns; the
    // outer one reaches 0 and wakes the queue.
    if (--constructionDepth != 0) return;
    // Index loop: an Awake may add components, which join the same pass.
    for (std::size_t i = 0; i < pendingAwake.size(); ++i) {
        Behaviour* b = pendingAwake[i].get();
        if (!b) continue;
        // Cleared before Refresh: a behaviour hidden since it was queued does not wake here, and
        // can then queue again in a later construction.
        RecordOf(b).awakeQueued = false;
        Refresh(b);
    }
    pendingAwake.clear();
}

void Lifecycle::Register(Behaviour* b) {
    for (std::uint32_t bit : HookBitsList) {
        // Skips hooks the class did not declare and lists the behaviour is already in, so no list
        // holds it twice.
        if (!(RecordOf(b).hooks & bit) || SlotFor(b, bit) >= 0) continue;
        HookList& list = ListFor(bit);
        SlotFor(b, bit) = static_cast<std::int32_t>(list.entries.size());
        list.entries.push_back(b);
    }
}

void Lifecycle::Unregister(Behaviour* b) {
    for (std::uint32_t bit : HookBitsList) {
        std::int32_t& slot = SlotFor(b, bit);
        if (slot < 0) continue;
        HookList& list = ListFor(bit);
        // Erasing would shift the later entries under a running RunList and make their slots
        // wrong. Taking B out of {A, B, C} leaves {A, null, C}, and C keeps slot 2.
        list.entries[static_cast<std::size_t>(slot)] = nullptr;
        list.hasHoles = true;
        slot = -1;
    }
}

void Lifecycle::RunPendingStarts() {
    // Index loop: a Start may make objects whose Start then runs in the same pass.
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Behaviour* b = pendingStart[i].get();
        if (!b) continue;
        Behaviour::LifecycleRecord& record = RecordOf(b);
        record.startQueued = false;
        // Disabled since it was queued: it queues again when enabled.
        if (record.started || !record.activeAndEnabled) continue;
        // Set before the call, so a Start that throws is not repeated and the update hooks still
        // run afterwards.
        record.started = true;
        Guarded(b, "Start", [b] { b->Start(); });
    }
    pendingStart.clear();
}

template <class Call> void Lifecycle::RunList(HookList& list, const char* hook, Call&& call) {
    // Index loop: the list may grow while it runs (objects made by an Update).
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        Behaviour* b = list.entries[i];
        if (!b) continue;
        const Behaviour::LifecycleRecord& record = RecordOf(b);
        // Entries added during a frame can be reached in the same walk, but they are passed over
        // until RunPendingStarts has started them.
        if (record.activeAndEnabled && record.started) Guarded(b, hook, [&] { call(b); });
    }
}

void Lifecycle::RunUpdates() {
    RunList(update, "Update", [](Behaviour* b) { b->Update(); });
}
void Lifecycle::RunLateUpdates() {
    RunList(lateUpdate, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
}
void Lifecycle::RunFixedUpdates() {
    RunList(fixedUpdate, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
}

// Every active and enabled behaviour, gathered first: a hook may make or destroy others.
template <class Call> void Lifecycle::SendToAll(const char* hook, Call&& call) {
    std::vector<GameObject*> live;
    objects.CollectLive(live);
    std::vector<Ref<Behaviour>> targets;
    for (GameObject* o : live) {
        if (!o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->ComponentCount(); ++i)
            if (auto* b = o->ComponentAt(i)->AsBehaviour(); b && RecordOf(b).activeAndEnabled)
                targets.emplace_back(b);
    }
    // Each handle is resolved just before its call, so a behaviour destroyed by an earlier hook is
    // skipped.
    for (auto& ref : targets)
        if (Behaviour* b = ref.get()) Guarded(b, hook, [&] { call(b); });
}

void Lifecycle::SendApplicationPause(bool paused) {
    SendToAll("OnApplicationPause", [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}
void Lifecycle::SendApplicationFocus(bool focused) {
    SendToAll("OnApplicationFocus", [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}

// Leaves the entry in the hook lists: the cleared flag already makes RunList pass over it, and
// Forget takes it out.
void Lifecycle::Retire(Behaviour* b) {
    Behaviour::LifecycleRecord& record = RecordOf(b);
    if (!record.activeAndEnabled) return;
    record.activeAndEnabled = false;
    Guarded(b, "OnDisable", [b] { b->OnDisable(); });
}

void Lifecycle::NotifyDestroyed(Behaviour* b) {
    // A behaviour whose object was never active had no Awake, so it gets no OnDestroy either.
    if (RecordOf(b).awoken) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
}

void Lifecycle::Forget(Behaviour* b) {
    Unregister(b);
}

void Lifecycle::ForgetAll() {
    for (HookList* list : {&update, &lateUpdate, &fixedUpdate}) {
        for (Behaviour* b : list->entries)
            if (b) {
                Behaviour::LifecycleRecord& record = RecordOf(b);
                // Without this, a later Forget would use an old slot to index a list that is now
                // empty.
                record.updateSlot = record.lateUpdateSlot = record.fixedUpdateSlot = -1;
            }
        list->entries.clear();
        list->hasHoles = false;
    }
}

void Lifecycle::DropPending() {
    pendingStart.clear();
    pendingAwake.clear();
}

// Closes the holes in place and keeps the order. out never passes the read position, so no unread
// entry is overwritten: {A, null, C} becomes {A, C} and C's slot goes from 2 to 1. It must not run
// while RunList walks the same list, since entries moving down would be skipped.
void Lifecycle::CompactList(HookList& list, std::uint32_t bit) {
    if (!list.hasHoles) return;
    std::size_t out = 0;
    for (Behaviour* b : list.entries) {
        if (!b) continue;
        SlotFor(b, bit) = static_cast<std::int32_t>(out);
        list.entries[out++] = b;
    }
    list.entries.resize(out);
    list.hasHoles = false;
}

void Lifecycle::Compact() {
    for (std::uint32_t bit : HookBitsList)
        CompactList(ListFor(bit), bit);
}

// Does not touch the slots stored in the records, so behaviours still listed need ForgetAll first.
// The queued Awakes and Starts stay until DropPending.
void Lifecycle::Reset() {
    update = {};
    lateUpdate = {};
    fixedUpdate = {};
    constructionDepth = 0;
}

} // namespace engine
