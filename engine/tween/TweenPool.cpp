#include "engine/tween/TweenPool.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace engine {
namespace {

struct Slot {
    std::unique_ptr<TweenCore> core;
    // Where the core goes back to once it is freed.
    std::vector<std::unique_ptr<TweenCore>>* recycled = nullptr;
    std::uint32_t generation = 0;
};

// A top-level tween to advance, named like a handle so a freed and reused slot is told apart.
struct Entry {
    std::uint32_t index;
    std::uint32_t generation;
};

struct PoolState {
    // Slot 0 carries a generation no id has, so a default handle never resolves.
    std::vector<Slot> slots = [] {
        std::vector<Slot> s(1);
        s[0].generation = 0xFFFFFFFFu;
        return s;
    }();
    std::vector<std::uint32_t> freeSlots;
    std::vector<Entry> active;
    int busy = 0;
    bool updating = false;
    // Killed tweens are waiting for their memory to be released.
    bool pendingFree = false;
    // Entries in `active` that name freed or nested tweens.
    std::size_t stale = 0;
};

PoolState& TweenSlots() {
    static PoolState state;
    return state;
}

// The top-level tween an entry names, if it still runs.
TweenCore* LiveRoot(const Entry& e) {
    Slot& slot = TweenSlots().slots[e.index];
    if (slot.generation != e.generation) return nullptr;
    TweenCore* c = slot.core.get();
    if (!c || c->killed || c->parent) return nullptr;
    return c;
}

void LogFailure(const char* what, const std::exception* e) {
    Log::Error("Tween", std::string(what) +
                            (e ? std::string(" failed: ") + e->what() : " failed with an unknown exception"));
}

} // namespace

TweenPool::BusyScope::BusyScope() {
    ++TweenSlots().busy;
}

TweenPool::BusyScope::~BusyScope() {
    PoolState& s = TweenSlots();
    if (--s.busy == 0 && s.pendingFree) Compact();
}

TweenCore& TweenPool::Take(Recycled& kept, std::unique_ptr<TweenCore> (*make)(), TweenId& id) {
    std::unique_ptr<TweenCore> core;
    if (kept.empty()) {
        core = make();
    } else {
        core = std::move(kept.back());
        kept.pop_back();
    }
    PoolState& s = TweenSlots();
    // Reclaim the entries of tweens killed outside updates before the list grows further.
    if (s.busy == 0 && s.stale > 32 && s.stale * 2 > s.active.size()) Compact();
    std::uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    Slot& slot = s.slots[index];
    core->slot = index;
    slot.core = std::move(core);
    slot.recycled = &kept;
    s.active.push_back({index, slot.generation});
    id = {index, slot.generation};
    return *slot.core;
}

TweenCore* TweenPool::Find(TweenId id) {
    PoolState& s = TweenSlots();
    if (id.index >= s.slots.size()) return nullptr;
    Slot& slot = s.slots[id.index];
    if (slot.generation != id.generation || !slot.core || slot.core->killed) return nullptr;
    return slot.core.get();
}

TweenId TweenPool::IdOf(const TweenCore* core) {
    return {core->slot, TweenSlots().slots[core->slot].generation};
}

void TweenPool::MarkKilled(TweenCore* core) {
    core->killed = true;
    if (SequenceCore* seq = core->AsSequence())
        for (auto& item : seq->items)
            if (item.tween) MarkKilled(item.tween);
}

void TweenPool::Kill(TweenCore* core) {
    if (!core || core->killed) return;
    if (core->parent) {
        Log::Warning("Tween", "Kill ignored: the tween belongs to a sequence; kill the sequence instead");
        return;
    }
    MarkKilled(core);
    PoolState& s = TweenSlots();
    if (s.busy == 0) {
        Free(core->slot);
        ++s.stale;
    } else {
        s.pendingFree = true;
    }
}

void TweenPool::Complete(TweenCore* core, bool callbacks) {
    if (!core || core->killed) return;
    if (core->parent) {
        Log::Warning("Tween",
                     "Complete ignored: the tween belongs to a sequence; complete the sequence instead");
        return;
    }
    if (core->inStep) {
        // Asked from inside its own callbacks: finish the step first.
        core->pendingComplete = true;
        core->pendingCompleteCallbacks = callbacks;
        return;
    }
    const TweenId id = IdOf(core);
    {
        BusyScope busy;
        core->inStep = true;
        try {
            core->CompleteNow(callbacks);
        } catch (const std::exception& e) {
            LogFailure("completing a tween", &e);
        } catch (...) {
            LogFailure("completing a tween", nullptr);
        }
        core->inStep = false;
        core->pendingComplete = false;
    }
    // The callbacks may have killed it, and then it may be gone already.
    if (TweenCore* live = Find(id)) Kill(live);
}

void TweenPool::Step(TweenCore* c, double dt) {
    c->inStep = true;
    try {
        c->GoTo(c->position + dt, true, true);
    } catch (const std::exception& e) {
        // A getter or setter failed: the tween cannot go on, the frame can.
        LogFailure("updating a tween", &e);
        MarkKilled(c);
    } catch (...) {
        LogFailure("updating a tween", nullptr);
        MarkKilled(c);
    }
    c->inStep = false;
    PoolState& s = TweenSlots();
    if (c->killed) {
        s.pendingFree = true;
    } else if (c->phase == TweenCore::Phase::After) {
        MarkKilled(c);
        s.pendingFree = true;
    } else if (c->pendingComplete) {
        c->pendingComplete = false;
        Complete(c, c->pendingCompleteCallbacks);
    }
}

void TweenPool::Update(float deltaTime, float unscaledDeltaTime) {
    PoolState& s = TweenSlots();
    if (s.updating) return; // a callback asked for an update: once per frame is the rule
    s.updating = true;
    {
        BusyScope busy;
        // Tweens made by callbacks during this pass start on the next one.
        const std::size_t count = s.active.size();
        for (std::size_t i = 0; i < count; ++i) {
            TweenCore* c = LiveRoot(s.active[i]);
            if (!c || !c->playing) continue;
            if (c->TargetMissing()) {
                MarkKilled(c); // silently: its target is gone, and so is anything its callbacks touch
                s.pendingFree = true;
                continue;
            }
            const double dt = c->unscaled ? unscaledDeltaTime : deltaTime;
            // A started tween has nothing to do in a frame without time (a paused game).
            if (!(dt > 0) && c->started) continue;
            Step(c, dt > 0 ? dt : 0);
        }
    }
    s.updating = false;
    if (s.stale > 0 || s.pendingFree) Compact();
}

bool TweenPool::Nest(SequenceCore* sequence, TweenCore* child, double start) {
    const char* problem = nullptr;
    if (sequence->started)
        problem = "the sequence has already started";
    else if (!child)
        problem = "the tween is not active";
    else if (child->parent)
        problem = "the tween already belongs to a sequence";
    else if (child->started)
        problem = "the tween has already started playing";
    else if (sequence->IsSelfOrAncestor(child))
        problem = "a sequence cannot contain itself";
    if (problem) {
        Log::Warning("Sequence", std::string("cannot add the tween: ") + problem);
        return false;
    }
    if (child->loops < 0) {
        Log::Warning("Sequence", "endless loops cannot be laid out in a sequence; the tween plays once");
        child->loops = 1;
    }
    sequence->AddTween(start < 0 ? 0 : start, child);
    ++TweenSlots().stale; // its top-level entry is dropped at the next compaction
    return true;
}

int TweenPool::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    PoolState& s = TweenSlots();
    BusyScope busy;
    int killed = 0;
    const std::size_t count = s.active.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* c = LiveRoot(s.active[i]);
        if (!c || !c->hasTarget || c->target.get() != target) continue;
        ++killed;
        if (complete) {
            Complete(c, true);
        } else {
            MarkKilled(c);
            s.pendingFree = true;
        }
    }
    return killed;
}

int TweenPool::KillAll(bool complete) {
    PoolState& s = TweenSlots();
    BusyScope busy;
    int killed = 0;
    const std::size_t count = s.active.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* c = LiveRoot(s.active[i]);
        if (!c) continue;
        ++killed;
        if (complete) {
            Complete(c, true);
        } else {
            MarkKilled(c);
            s.pendingFree = true;
        }
    }
    return killed;
}

int TweenPool::KillOrphans() {
    PoolState& s = TweenSlots();
    BusyScope busy;
    int killed = 0;
    for (const Entry& e : s.active) {
        TweenCore* c = LiveRoot(e);
        if (!c || !c->TargetMissing()) continue;
        MarkKilled(c);
        s.pendingFree = true;
        ++killed;
    }
    return killed;
}

bool TweenPool::IsTweening(const Object* target) {
    if (!target) return false;
    for (const Entry& e : TweenSlots().active) {
        TweenCore* c = LiveRoot(e);
        if (c && c->hasTarget && c->target.get() == target) return true;
    }
    return false;
}

int TweenPool::ActiveCount() {
    int count = 0;
    for (const Entry& e : TweenSlots().active)
        if (LiveRoot(e)) ++count;
    return count;
}

void TweenPool::Free(std::uint32_t index) {
    PoolState& s = TweenSlots();
    std::unique_ptr<TweenCore> core = std::move(s.slots[index].core);
    Recycled* recycled = s.slots[index].recycled;
    ++s.slots[index].generation; // every handle and entry naming it now reads as gone
    s.freeSlots.push_back(index);
    if (!core) return;
    if (SequenceCore* seq = core->AsSequence())
        for (auto& item : seq->items)
            if (item.tween) Free(item.tween->slot);
    // Its closures end now, as they would with the core; a tween their destructors make takes
    // another core.
    core->Renew();
    if (recycled) recycled->push_back(std::move(core));
}

void TweenPool::Compact() {
    PoolState& s = TweenSlots();
    s.pendingFree = false;
    // Destroying closures runs user destructors; anything they kill waits for the next pass.
    ++s.busy;
    std::size_t kept = 0;
    const std::size_t count = s.active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = s.active[i];
        Slot& slot = s.slots[e.index];
        if (slot.generation != e.generation || !slot.core) continue;
        if (slot.core->parent) continue; // driven by its sequence now
        if (slot.core->killed) {
            Free(e.index);
            continue;
        }
        s.active[kept++] = e;
    }
    // Keep anything those destructors started.
    for (std::size_t i = count; i < s.active.size(); ++i)
        s.active[kept++] = s.active[i];
    s.active.resize(kept);
    s.stale = 0;
    --s.busy;
}

void TweenPool::Reset() {
    PoolState& s = TweenSlots();
    if (s.busy > 0) {
        Log::Error("Tween", "Reset called while tweens are running; killing them instead");
        KillAll(false);
        return;
    }
    ++s.busy;
    // Generations keep counting, so handles from before the reset stay dead.
    // Nested tweens go with their sequence.
    for (std::uint32_t i = 1; i < s.slots.size(); ++i)
        if (s.slots[i].core && !s.slots[i].core->parent) Free(i);
    s.active.clear();
    s.stale = 0;
    s.pendingFree = false;
    --s.busy;
}

} // namespace engine
