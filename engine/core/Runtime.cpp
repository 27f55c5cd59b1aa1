#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct HookList {
    std::vector<Behaviour*> entries;
    bool hasHoles = false;
};

struct World {
    std::vector<std::unique_ptr<GameObject>> objects;
    bool objectsHaveHoles = false;

    HookList update, lateUpdate, fixedUpdate;
    std::vector<Ref<Behaviour>> pendingStart;
    std::vector<Ref<Behaviour>> pendingAwake;
    int constructionDepth = 0;

    std::vector<Ref<Object>> destroyQueue;
    RoutineScheduler routines;
    SceneLoader scenes;

    // Sorted by phase; within a phase, in the order they were added.
    std::vector<FrameSystem*> systems;
    double fixedAccumulator = 0;
};

World& RuntimeWorld() {
    // Never destroyed: tearing the scene down during exit would run game hooks after other
    // statics are gone. The process exit reclaims it.
    static World* world = new World();
    return *world;
}

// A failing hook is logged with its class and contained: the frame goes on.
template <class F> void Guarded(const Component* target, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(target->ClassName(), std::string(hook) + " failed: " + e.what());
    } catch (...) {
        Log::Error(target->ClassName(), std::string(hook) + " failed with an unknown exception");
    }
}

constexpr std::uint32_t HookBitsList[] = {HookUpdate, HookLateUpdate, HookFixedUpdate};

} // namespace

// Everything that needs the private bookkeeping of objects, components and behaviours.
struct RuntimeInternals {
    static HookList& ListFor(std::uint32_t bit) {
        World& w = RuntimeWorld();
        if (bit == HookUpdate) return w.update;
        if (bit == HookLateUpdate) return w.lateUpdate;
        return w.fixedUpdate;
    }
    static std::int32_t& SlotFor(Behaviour* b, std::uint32_t bit) {
        if (bit == HookUpdate) return b->updateSlot;
        if (bit == HookLateUpdate) return b->lateUpdateSlot;
        return b->fixedUpdateSlot;
    }

    template <class Call> static void RunHookList(HookList& list, const char* hook, Call&& call) {
        // Index loop: the list may grow while it runs (objects made by an Update).
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
            Behaviour* b = list.entries[i];
            if (b && b->activeAndEnabled && b->started) Guarded(b, hook, [&] { call(b); });
        }
    }

    static void CompactHookList(HookList& list, std::uint32_t bit) {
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

    static void Register(Behaviour* b) {
        for (std::uint32_t bit : HookBitsList) {
            if (!(b->hooks & bit) || SlotFor(b, bit) >= 0) continue;
            HookList& list = ListFor(bit);
            SlotFor(b, bit) = static_cast<std::int32_t>(list.entries.size());
            list.entries.push_back(b);
        }
    }

    static void Unregister(Behaviour* b) {
        for (std::uint32_t bit : HookBitsList) {
            std::int32_t& slot = SlotFor(b, bit);
            if (slot < 0) continue;
            HookList& list = ListFor(bit);
            list.entries[static_cast<std::size_t>(slot)] = nullptr;
            list.hasHoles = true;
            slot = -1;
        }
    }

    // Brings a behaviour in line with its object's state: Awake once when first active,
    // then OnEnable / OnDisable on every change of "active and enabled".
    static void Refresh(Behaviour* b) {
        World& w = RuntimeWorld();
        if (!b->awoken) {
            if (!b->owner->activeInHierarchyFlag || b->destroyPending) return;
            if (w.constructionDepth > 0) {
                QueueAwake(b); // the scope's end handles it
                return;
            }
            b->awoken = true;
            Guarded(b, "Awake", [b] { b->Awake(); });
        }
        bool want = b->owner->activeInHierarchyFlag && b->enabledSelf && !b->destroyPending;
        if (want == b->activeAndEnabled) return;
        b->activeAndEnabled = want;
        // Only what is active and enabled sits in the hook lists: a long track keeps thousands of
        // hidden behaviours that no frame should have to step over.
        if (want)
            Register(b);
        else
            Unregister(b);
        if (want) {
            Guarded(b, "OnEnable", [b] { b->OnEnable(); });
            if (!b->started && !b->startQueued && b->activeAndEnabled) {
                b->startQueued = true;
                w.pendingStart.emplace_back(b);
            }
        } else {
            Guarded(b, "OnDisable", [b] { b->OnDisable(); });
        }
    }

    // Only behaviours on active objects wait for the end of a construction scope: most parts of a
    // template are built hidden, and those wake (or are queued) when they are shown.
    static void QueueAwake(Behaviour* b) {
        if (b->awakeQueued) return;
        b->awakeQueued = true;
        RuntimeWorld().pendingAwake.emplace_back(b);
    }

    static void RunPendingStarts() {
        World& w = RuntimeWorld();
        // Index loop: a Start may make objects whose Start then runs in the same pass.
        for (std::size_t i = 0; i < w.pendingStart.size(); ++i) {
            Behaviour* b = w.pendingStart[i].get();
            if (!b) continue;
            b->startQueued = false;
            // Disabled since it was queued: it queues again when enabled.
            if (b->started || !b->activeAndEnabled) continue;
            b->started = true;
            Guarded(b, "Start", [b] { b->Start(); });
        }
        w.pendingStart.clear();
    }

    static void RunFixedSteps() {
        World& w = RuntimeWorld();
        const double step = Time::fixedDeltaTime;
        if (step <= 0) return;
        const float frameDelta = Time::deltaTime;
        const float frameTime = Time::time;
        // The tolerance keeps 50 steps a second exact despite summing 1/60 s frames.
        while (w.fixedAccumulator + 1e-9 >= step) {
            w.fixedAccumulator -= step;
            Time::fixedTime += static_cast<float>(step);
            Time::inFixedStep = true;
            Time::deltaTime = static_cast<float>(step);
            Time::time = Time::fixedTime;
            RunHookList(w.fixedUpdate, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
            for (FrameSystem* s : w.systems)
                s->FixedStep();
            Time::inFixedStep = false;
        }
        Time::deltaTime = frameDelta;
        Time::time = frameTime;
    }

    // ---- destruction ---------------------------------------------------------------------

    static void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
        out.push_back(root);
        for (Transform* child : root->transformComponent->children)
            CollectSubtree(child->owner, out);
    }

    static void DestroyGameObjectNow(GameObject* object) {
        std::vector<GameObject*> subtree;
        CollectSubtree(object, subtree);
        for (GameObject* o : subtree)
            o->destroyPending = true;
        // Every behaviour of the tree hears OnDisable, then OnDestroy, before anything is freed.
        // Most objects of a tree are plain nodes and renderers: only those with behaviours are walked.
        for (GameObject* o : subtree)
            if (o->hasBehaviours) DisableAll(o);
        for (GameObject* o : subtree)
            if (o->hasBehaviours) NotifyDestroy(o);
        object->transformComponent->DetachFromParent();
        // Children first, so no transform ever points at a freed parent. Each freed node leaves
        // its parent's list, so what a node still lists when its turn comes was made under it
        // by a hook after the tree was doomed: not part of it, that lives on as a root.
        for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
            Transform* node = (*it)->transformComponent;
            ReleaseLateChildren(node);
            node->DetachFromParent();
            Free(*it);
        }
    }

    static void ReleaseLateChildren(Transform* node) {
        while (!node->children.empty())
            node->children.back()->SetParent(nullptr, true);
    }

    // OnDestroy for every behaviour of the object that ever woke.
    static void NotifyDestroy(GameObject* o) {
        for (Component* c : o->components)
            if (auto* b = c->AsBehaviour(); b && b->awoken) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
    }

    static void DisableAll(GameObject* o) {
        for (auto& c : o->components) {
            auto* b = c->AsBehaviour();
            if (!b) continue;
            b->destroyPending = true;
            RuntimeWorld().routines.StopAll(b);
            if (b->activeAndEnabled) {
                b->activeAndEnabled = false;
                Guarded(b, "OnDisable", [b] { b->OnDisable(); });
            }
        }
    }

    static void Free(GameObject* o) {
        World& w = RuntimeWorld();
        if (o->hasBehaviours)
            for (auto& c : o->components)
                if (auto* b = c->AsBehaviour()) {
                    RuntimeWorld().routines.StopAll(b);
                    Unregister(b);
                }
        auto index = static_cast<std::size_t>(o->sceneIndex);
        if (index < w.objects.size() && w.objects[index].get() == o) {
            w.objects[index].reset();
            w.objectsHaveHoles = true;
        }
    }

    static void DestroyComponentNow(Component* component) {
        GameObject* owner = component->owner;
        if (component == owner->transformComponent) {
            Log::Error("Runtime", "a Transform cannot be destroyed on its own; destroy its GameObject");
            return;
        }
        if (auto* b = component->AsBehaviour()) {
            b->destroyPending = true;
            RuntimeWorld().routines.StopAll(b);
            if (b->activeAndEnabled) {
                b->activeAndEnabled = false;
                Guarded(b, "OnDisable", [b] { b->OnDisable(); });
            }
            if (b->awoken) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
            RuntimeWorld().routines.StopAll(b);
            Unregister(b);
        }
        auto& list = owner->components;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == component) {
                list.erase(it);
                delete component;
                return;
            }
        }
    }

    static void ProcessDestroyQueue() {
        World& w = RuntimeWorld();
        // Index loop: OnDestroy hooks may queue more.
        for (std::size_t i = 0; i < w.destroyQueue.size(); ++i) {
            Object* target = w.destroyQueue[i].get();
            if (!target) continue;
            DestroyNow(target);
        }
        w.destroyQueue.clear();
    }

    static void DestroyNow(Object* target) {
        if (auto* go = dynamic_cast<GameObject*>(target))
            DestroyGameObjectNow(go);
        else if (auto* c = dynamic_cast<Component*>(target))
            DestroyComponentNow(c);
    }

    static bool ObjectsLeft() {
        for (auto& o : RuntimeWorld().objects)
            if (o) return true;
        return false;
    }

    static void CompactWorld() {
        World& w = RuntimeWorld();
        for (std::uint32_t bit : HookBitsList)
            CompactHookList(ListFor(bit), bit);
        if (!w.objectsHaveHoles) return;
        std::size_t out = 0;
        for (auto& o : w.objects) {
            if (!o) continue;
            o->sceneIndex = static_cast<std::int32_t>(out);
            w.objects[out++] = std::move(o);
        }
        w.objects.resize(out);
        w.objectsHaveHoles = false;
    }

    // The whole scene goes at once: every behaviour hears OnDisable, then every awoken one
    // OnDestroy, before anything is freed, as when one tree is destroyed; but there is no tree to
    // walk and no hook list to take each behaviour out of, since all of them go.
    static void TearDown(std::vector<Ref<GameObject>>& doomed) {
        World& w = RuntimeWorld();
        doomed.clear();
        const std::size_t doomedEnd = w.objects.size();
        for (auto& o : w.objects)
            if (o) {
                o->destroyPending = true;
                doomed.emplace_back(o.get());
            }
        for (const auto& ref : doomed)
            if (GameObject* o = ref.get(); o && o->hasBehaviours) DisableAll(o);
        for (const auto& ref : doomed)
            if (GameObject* o = ref.get(); o && o->hasBehaviours) NotifyDestroy(o);
        ReleaseLateObjects(doomedEnd);
        for (HookList* list : {&w.update, &w.lateUpdate, &w.fixedUpdate}) {
            for (Behaviour* b : list->entries)
                if (b) b->updateSlot = b->lateUpdateSlot = b->fixedUpdateSlot = -1;
            list->entries.clear();
            list->hasHoles = false;
        }
        // Latest first, so children made after their parents go before them.
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
            GameObject* o = it->get();
            if (!o) continue;
            if (o->hasBehaviours)
                for (Component* c : o->components)
                    if (auto* b = c->AsBehaviour()) RuntimeWorld().routines.StopAll(b);
            auto index = static_cast<std::size_t>(o->sceneIndex);
            if (index < w.objects.size() && w.objects[index].get() == o) {
                w.objects[index].reset();
                w.objectsHaveHoles = true;
            }
        }
    }

    // Objects that hooks made during a tear-down sit after `doomedEnd` and wait for the next
    // round; one made under a doomed parent leaves it now, so it never points at freed memory.
    static void ReleaseLateObjects(std::size_t doomedEnd) {
        World& w = RuntimeWorld();
        for (std::size_t i = doomedEnd; i < w.objects.size(); ++i) {
            GameObject* o = w.objects[i].get();
            Transform* parent = o ? o->transformComponent->parentTransform : nullptr;
            if (parent && static_cast<std::size_t>(parent->owner->sceneIndex) < doomedEnd)
                o->transformComponent->SetParent(nullptr, true);
        }
    }

    static void UnloadScene() {
        World& w = RuntimeWorld();
        // OnDestroy hooks may make objects; keep going until the scene is empty.
        std::vector<Ref<GameObject>> doomed;
        for (int round = 0; round < 16 && ObjectsLeft(); ++round) {
            TearDown(doomed);
            CompactWorld();
        }
        w.objects.clear();
        w.destroyQueue.clear();
        w.pendingStart.clear();
        w.pendingAwake.clear();
        w.routines.Compact();
        for (FrameSystem* s : w.systems)
            s->SceneUnloaded();
    }

    static void ProcessSceneLoad() {
        World& w = RuntimeWorld();
        int index = w.scenes.TakePending();
        if (index < 0) return;
        UnloadScene();
        w.scenes.Build(index);
    }

    static void EndConstruction() {
        World& w = RuntimeWorld();
        // Index loop: an Awake may add components, which join the same pass.
        for (std::size_t i = 0; i < w.pendingAwake.size(); ++i) {
            Behaviour* b = w.pendingAwake[i].get();
            if (!b) continue;
            b->awakeQueued = false;
            Refresh(b);
        }
        w.pendingAwake.clear();
    }

    static void CallOnAll(void (*call)(Behaviour*), const char* hook) {
        std::vector<GameObject*> objects;
        detail::CollectObjects(objects);
        std::vector<Ref<Behaviour>> targets;
        for (GameObject* o : objects) {
            if (!o->activeInHierarchyFlag) continue;
            for (auto& c : o->components)
                if (auto* b = c->AsBehaviour(); b && b->activeAndEnabled) targets.emplace_back(b);
        }
        for (auto& ref : targets)
            if (Behaviour* b = ref.get()) Guarded(b, hook, [&] { call(b); });
    }
};

// ---- public surface --------------------------------------------------------------------------

void Runtime::Frame(double unscaledDeltaSeconds) {
    World& w = RuntimeWorld();
    using Internals = RuntimeInternals;
    if (unscaledDeltaSeconds < 0) unscaledDeltaSeconds = 0;
    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(unscaledDeltaSeconds);
    Time::unscaledTimeAsDouble += unscaledDeltaSeconds;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    double scaled =
        std::min(unscaledDeltaSeconds, static_cast<double>(Time::maximumDeltaTime)) * Time::timeScale;
    Time::deltaTime = static_cast<float>(scaled);
    Time::timeAsDouble += scaled;
    Time::time = static_cast<float>(Time::timeAsDouble);
    w.fixedAccumulator += scaled;

    Internals::ProcessSceneLoad();
    Internals::RunPendingStarts();
    Internals::RunFixedSteps();
    for (FrameSystem* s : w.systems)
        s->Input();
    // Components made during the fixed steps still start before their first Update.
    Internals::RunPendingStarts();
    Internals::RunHookList(w.update, "Update", [](Behaviour* b) { b->Update(); });
    w.routines.ResumeDue();
    for (FrameSystem* s : w.systems)
        s->AfterRoutines();
    Internals::RunHookList(w.lateUpdate, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
    for (FrameSystem* s : w.systems)
        s->AfterLateUpdate();
    for (FrameSystem* s : w.systems)
        s->Render();
    Internals::ProcessDestroyQueue();
    Internals::CompactWorld();
    for (FrameSystem* s : w.systems)
        s->EndFrame();
}

void Runtime::AddSystem(FrameSystem* system) {
    auto& systems = RuntimeWorld().systems;
    if (std::find(systems.begin(), systems.end(), system) != systems.end()) return;
    auto after = std::upper_bound(systems.begin(), systems.end(), system->phase(),
                                  [](FramePhase phase, const FrameSystem* s) { return phase < s->phase(); });
    systems.insert(after, system);
}

void Runtime::RemoveSystem(FrameSystem* system) {
    auto& systems = RuntimeWorld().systems;
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

bool Runtime::HasSystem(const FrameSystem* system) {
    const auto& systems = RuntimeWorld().systems;
    return std::find(systems.begin(), systems.end(), system) != systems.end();
}

void Runtime::RegisterScene(int buildIndex, std::string name, std::function<void()> builder) {
    RuntimeWorld().scenes.Register(buildIndex, std::move(name), std::move(builder));
}

void Runtime::LoadScene(int buildIndex) {
    RuntimeWorld().scenes.Request(buildIndex);
}

void Runtime::Destroy(Object* object) {
    if (!object || object->destroyPending) return;
    object->destroyPending = true;
    RuntimeWorld().destroyQueue.emplace_back(object);
}

void Runtime::DestroyImmediate(Object* object) {
    if (!object) return;
    RuntimeInternals::DestroyNow(object);
}

void Runtime::DestroyGameObjectNow(GameObject* object) {
    RuntimeInternals::DestroyGameObjectNow(object);
}
void Runtime::DestroyComponentNow(Component* component) {
    RuntimeInternals::DestroyComponentNow(component);
}

GameObject* Runtime::Find(std::string_view name) {
    for (auto& o : RuntimeWorld().objects)
        if (o && o->activeInHierarchyFlag && !o->destroyPending && o->name == name) return o.get();
    return nullptr;
}

void Runtime::GetRootObjects(std::vector<GameObject*>& out) {
    for (auto& o : RuntimeWorld().objects)
        if (o && !o->transformComponent->parentTransform) out.push_back(o.get());
}

std::size_t Runtime::ObjectCount() {
    std::size_t count = 0;
    for (auto& o : RuntimeWorld().objects)
        if (o) ++count;
    return count;
}

void Runtime::SendApplicationPause(bool paused) {
    static bool value;
    value = paused;
    RuntimeInternals::CallOnAll([](Behaviour* b) { b->OnApplicationPause(value); }, "OnApplicationPause");
}

void Runtime::SendApplicationFocus(bool focused) {
    static bool value;
    value = focused;
    RuntimeInternals::CallOnAll([](Behaviour* b) { b->OnApplicationFocus(value); }, "OnApplicationFocus");
}

void Runtime::Reset() {
    World& w = RuntimeWorld();
    w.scenes.CancelPending();
    RuntimeInternals::UnloadScene();
    w.routines.FinishAll();
    w.update = {};
    w.lateUpdate = {};
    w.fixedUpdate = {};
    w.scenes.Clear();
    w.fixedAccumulator = 0;
    w.constructionDepth = 0;
    Time::Reset();
    for (FrameSystem* s : w.systems)
        s->Reset();
}

Runtime::ConstructionScope::ConstructionScope() {
    ++RuntimeWorld().constructionDepth;
}

Runtime::ConstructionScope::~ConstructionScope() {
    World& w = RuntimeWorld();
    if (--w.constructionDepth == 0) RuntimeInternals::EndConstruction();
}

void Runtime::Adopt(std::unique_ptr<GameObject> object) {
    World& w = RuntimeWorld();
    object->sceneIndex = static_cast<std::int32_t>(w.objects.size());
    w.objects.push_back(std::move(object));
}

void Runtime::OnComponentAttached(Component* component) {
    auto* b = component->AsBehaviour();
    if (!b) return;
    RuntimeInternals::Refresh(b);
}

void Runtime::RefreshBehaviour(Behaviour* behaviour) {
    RuntimeInternals::Refresh(behaviour);
}
void Runtime::StopRoutinesOf(Behaviour* behaviour) {
    RuntimeWorld().routines.StopAll(behaviour);
}

RoutineId Runtime::StartRoutineFor(Behaviour* owner, Routine routine) {
    return RuntimeWorld().routines.Start(owner, std::move(routine));
}

void Runtime::StopRoutineById(Behaviour* owner, RoutineId id) {
    RuntimeWorld().routines.Stop(owner, id);
}

namespace detail {
void CollectObjects(std::vector<GameObject*>& out) {
    for (auto& o : RuntimeWorld().objects)
        if (o && !o->IsDestroyPending()) out.push_back(o.get());
}
} // namespace detail

} // namespace engine
