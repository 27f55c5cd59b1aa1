#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/Time.h"

namespace engine {

namespace {

struct SceneEntry {
    std::string name;
    std::function<void()> builder;
};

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
    std::vector<std::unique_ptr<RoutineTask>> routines;
    std::vector<std::unique_ptr<RoutineTask>> spareRoutines;
    bool routinesHaveFinished = false;
    RoutineId nextRoutineId = 1;

    std::vector<FrameSystem*> systems;
    std::map<int, SceneEntry> scenes;
    int pendingScene = -1;
    int activeScene = -1;
    std::string activeSceneName;
    double fixedAccumulator = 0;
};

World& W() {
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
        World& w = W();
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
        World& w = W();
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
        W().pendingAwake.emplace_back(b);
    }

    static void RunPendingStarts() {
        World& w = W();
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
        World& w = W();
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

    // ---- routines ------------------------------------------------------------------------

    static bool WaitOver(const RoutineTask& task) {
        if (Time::frameCount < task.notBeforeFrame) return false;
        switch (task.wait) {
        case WaitKind::GameTime:
            return Time::timeAsDouble + 1e-9 >= task.resumeAt;
        case WaitKind::Realtime:
            return Time::unscaledTimeAsDouble + 1e-9 >= task.resumeAt;
        default:
            return true;
        }
    }

    static void Finish(RoutineTask& task) {
        if (task.finished) return;
        task.finished = true;
        if (task.root) task.root.destroy();
        task.root = {};
        task.current = {};
        if (task.owner) --task.owner->routineCount;
        W().routinesHaveFinished = true;
    }

    static void Resume(RoutineTask& task) {
        task.wait = WaitKind::None;
        task.running = true;
        task.current.resume();
        task.running = false;
        if (task.root.done()) {
            if (task.root.promise().error) {
                try {
                    std::rethrow_exception(task.root.promise().error);
                } catch (const std::exception& e) {
                    Log::Error(task.owner->ClassName(), std::string("routine failed: ") + e.what());
                } catch (...) {
                    Log::Error(task.owner->ClassName(), "routine failed with an unknown exception");
                }
            }
            Finish(task);
        } else if (task.stopRequested) {
            Finish(task);
        }
    }

    static void ResumeRoutines() {
        World& w = W();
        for (std::size_t i = 0; i < w.routines.size(); ++i) {
            RoutineTask& task = *w.routines[i];
            if (task.finished || task.stopRequested || !WaitOver(task)) continue;
            Resume(task);
        }
        CompactRoutines();
    }

    static void CompactRoutines() {
        World& w = W();
        if (!w.routinesHaveFinished) return;
        // Finished records wait in a spare list for the next routine; the rest keep start order.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < w.routines.size(); ++i) {
            if (w.routines[i]->finished)
                w.spareRoutines.push_back(std::move(w.routines[i]));
            else
                w.routines[kept++] = std::move(w.routines[i]);
        }
        w.routines.resize(kept);
        w.routinesHaveFinished = false;
    }

    static void StopAll(Behaviour* b) {
        if (b->routineCount == 0) return;
        for (auto& task : W().routines) {
            if (task->owner != b || task->finished) continue;
            // A routine cannot destroy its own running frame: it ends when it next suspends.
            if (task->running)
                task->stopRequested = true;
            else
                Finish(*task);
        }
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
            StopAll(b);
            if (b->activeAndEnabled) {
                b->activeAndEnabled = false;
                Guarded(b, "OnDisable", [b] { b->OnDisable(); });
            }
        }
    }

    static void Free(GameObject* o) {
        World& w = W();
        if (o->hasBehaviours)
            for (auto& c : o->components)
                if (auto* b = c->AsBehaviour()) {
                    StopAll(b);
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
            StopAll(b);
            if (b->activeAndEnabled) {
                b->activeAndEnabled = false;
                Guarded(b, "OnDisable", [b] { b->OnDisable(); });
            }
            if (b->awoken) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
            StopAll(b);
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
        World& w = W();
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
        for (auto& o : W().objects)
            if (o) return true;
        return false;
    }

    static void CompactWorld() {
        World& w = W();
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
        World& w = W();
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
                    if (auto* b = c->AsBehaviour()) StopAll(b);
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
        World& w = W();
        for (std::size_t i = doomedEnd; i < w.objects.size(); ++i) {
            GameObject* o = w.objects[i].get();
            Transform* parent = o ? o->transformComponent->parentTransform : nullptr;
            if (parent && static_cast<std::size_t>(parent->owner->sceneIndex) < doomedEnd)
                o->transformComponent->SetParent(nullptr, true);
        }
    }

    static void UnloadScene() {
        World& w = W();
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
        CompactRoutines();
        for (FrameSystem* s : w.systems)
            s->SceneUnloaded();
    }

    static void ProcessSceneLoad() {
        World& w = W();
        if (w.pendingScene < 0) return;
        int index = w.pendingScene;
        w.pendingScene = -1;
        UnloadScene();
        auto found = w.scenes.find(index);
        w.activeScene = index;
        w.activeSceneName = found->second.name;
        Runtime::ConstructionScope scope;
        try {
            found->second.builder();
        } catch (const std::exception& e) {
            Log::Error("SceneManager", "building scene " + w.activeSceneName + " failed: " + e.what());
        }
    }

    static void EndConstruction() {
        World& w = W();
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
    World& w = W();
    using R = RuntimeInternals;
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

    R::ProcessSceneLoad();
    R::RunPendingStarts();
    R::RunFixedSteps();
    for (FrameSystem* s : w.systems)
        s->Input();
    // Components made during the fixed steps still start before their first Update.
    R::RunPendingStarts();
    R::RunHookList(w.update, "Update", [](Behaviour* b) { b->Update(); });
    R::ResumeRoutines();
    for (FrameSystem* s : w.systems)
        s->AfterRoutines();
    R::RunHookList(w.lateUpdate, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
    for (FrameSystem* s : w.systems)
        s->AfterLateUpdate();
    for (FrameSystem* s : w.systems)
        s->Render();
    R::ProcessDestroyQueue();
    R::CompactWorld();
    for (FrameSystem* s : w.systems)
        s->EndFrame();
}

void Runtime::AddSystem(FrameSystem* system) {
    auto& systems = W().systems;
    if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
}

void Runtime::RemoveSystem(FrameSystem* system) {
    auto& systems = W().systems;
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

bool Runtime::HasSystem(const FrameSystem* system) {
    const auto& systems = W().systems;
    return std::find(systems.begin(), systems.end(), system) != systems.end();
}

void Runtime::RegisterScene(int buildIndex, std::string name, std::function<void()> builder) {
    W().scenes[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

void Runtime::LoadScene(int buildIndex) {
    World& w = W();
    if (!w.scenes.count(buildIndex)) {
        Log::Error("SceneManager", "no scene with build index " + std::to_string(buildIndex));
        return;
    }
    w.pendingScene = buildIndex;
}

bool Runtime::IsSceneLoadPending() {
    return W().pendingScene >= 0;
}
int Runtime::ActiveSceneIndex() {
    return W().activeScene;
}
const std::string& Runtime::ActiveSceneName() {
    return W().activeSceneName;
}

void Runtime::Destroy(Object* object) {
    if (!object || object->destroyPending) return;
    object->destroyPending = true;
    W().destroyQueue.emplace_back(object);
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
    for (auto& o : W().objects)
        if (o && o->activeInHierarchyFlag && !o->destroyPending && o->name == name) return o.get();
    return nullptr;
}

GameObject* Runtime::FindWithTag(std::string_view tag) {
    for (auto& o : W().objects)
        if (o && o->activeInHierarchyFlag && !o->destroyPending && o->tag == tag) return o.get();
    return nullptr;
}

void Runtime::GetRootObjects(std::vector<GameObject*>& out) {
    for (auto& o : W().objects)
        if (o && !o->transformComponent->parentTransform) out.push_back(o.get());
}

std::size_t Runtime::ObjectCount() {
    std::size_t count = 0;
    for (auto& o : W().objects)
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
    World& w = W();
    w.pendingScene = -1;
    RuntimeInternals::UnloadScene();
    for (auto& task : w.routines)
        RuntimeInternals::Finish(*task);
    w.routines.clear();
    w.routinesHaveFinished = false;
    w.update = {};
    w.lateUpdate = {};
    w.fixedUpdate = {};
    w.scenes.clear();
    w.activeScene = -1;
    w.activeSceneName.clear();
    w.fixedAccumulator = 0;
    w.constructionDepth = 0;
    Time::Reset();
    for (FrameSystem* s : w.systems)
        s->Reset();
}

Runtime::ConstructionScope::ConstructionScope() {
    ++W().constructionDepth;
}

Runtime::ConstructionScope::~ConstructionScope() {
    World& w = W();
    if (--w.constructionDepth == 0) RuntimeInternals::EndConstruction();
}

void Runtime::Adopt(std::unique_ptr<GameObject> object) {
    World& w = W();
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
    RuntimeInternals::StopAll(behaviour);
}

RoutineId Runtime::StartRoutineFor(Behaviour* owner, Routine routine) {
    World& w = W();
    if (!routine.Valid()) return 0;
    if (!owner->owner->activeInHierarchyFlag || owner->destroyPending) {
        Log::Warning(owner->ClassName(), "a routine cannot start while the object is inactive");
        return 0;
    }
    std::unique_ptr<RoutineTask> task;
    if (!w.spareRoutines.empty()) {
        task = std::move(w.spareRoutines.back());
        w.spareRoutines.pop_back();
        *task = RoutineTask{};
    } else {
        task = std::make_unique<RoutineTask>();
    }
    task->root = routine.Release();
    task->current = task->root;
    task->owner = owner;
    task->id = w.nextRoutineId++;
    task->root.promise().task = task.get();
    RoutineTask& ref = *task;
    w.routines.push_back(std::move(task));
    ++owner->routineCount;
    RuntimeInternals::Resume(ref); // runs up to its first wait, like a plain call
    return ref.id;
}

void Runtime::StopRoutineById(Behaviour* owner, RoutineId id) {
    for (auto& task : W().routines) {
        if (task->id != id || task->owner != owner || task->finished) continue;
        if (task->running)
            task->stopRequested = true;
        else
            RuntimeInternals::Finish(*task);
        return;
    }
}

namespace detail {
void CollectObjects(std::vector<GameObject*>& out) {
    for (auto& o : W().objects)
        if (o && !o->IsDestroyPending()) out.push_back(o.get());
}
} // namespace detail

} // namespace engine
