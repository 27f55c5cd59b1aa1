#pragma once
// The process-wide world: the objects of the current scene, the lifecycle, the frame and the
// scenes registered by build index. The platform calls Frame() once per frame; nothing here
// blocks or loops on its own, so a browser can drive the frames. Each job has a class of its own
// (SceneObjects, Lifecycle, Destruction, RoutineScheduler, SceneLoader, FrameClock,
// FrameSystemList); this is the surface over them and the order of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace engine {

class Runtime {
public:
    // One frame of `unscaledDeltaSeconds` real time.
    static void Frame(double unscaledDeltaSeconds);

    static void AddSystem(FrameSystem* system);
    static void RemoveSystem(FrameSystem* system);
    static bool HasSystem(const FrameSystem* system);

    // Scenes: a builder per build index; LoadScene takes effect at the start of the next frame.
    static void RegisterScene(int buildIndex, std::string name, std::function<void()> builder);
    static void LoadScene(int buildIndex);

    // Destroy takes effect at the end of the frame; DestroyImmediate at once.
    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);

    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);
    static GameObject* Find(std::string_view name);
    // Root objects of the scene, in creation order.
    static void GetRootObjects(std::vector<GameObject*>& out);
    static std::size_t ObjectCount();

    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);

    // Forgets every object, routine, scene and pending action and resets the clock; the systems
    // are reset but stay registered. For tests and tools.
    static void Reset();

    // While a scope is open, new components wait; when the outermost scope closes, Awake and
    // OnEnable run for every new component of an active object, in the order they were made
    // (a component made hidden and shown inside the scope counts as made when it was shown).
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };

    // Internal hooks for GameObject, Behaviour and routines.
    static void Adopt(std::unique_ptr<GameObject> object);
    static void OnBehaviourAttached(Behaviour* behaviour, std::uint32_t hooks);
    static void RefreshBehaviour(Behaviour* behaviour);
    static void StopRoutinesOf(Behaviour* behaviour);
    static RoutineId StartRoutineFor(Behaviour* owner, Routine routine);
};

// Builds a fresh object tree from the template and runs its Awake / OnEnable before returning.
template <class T> T* Instantiate(const Prefab<T>& prefab, Transform* parent = nullptr) {
    if (!prefab) {
        Log::Error("Runtime", "Instantiate called with an empty template");
        return nullptr;
    }
    Runtime::ConstructionScope scope;
    T* made = prefab.GetBuilder()();
    if (made && parent) made->transform()->SetParent(parent, false);
    return made;
}

template <class T>
T* Instantiate(const Prefab<T>& prefab, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    if (!prefab) {
        Log::Error("Runtime", "Instantiate called with an empty template");
        return nullptr;
    }
    Runtime::ConstructionScope scope;
    T* made = prefab.GetBuilder()();
    if (made) {
        if (parent) made->transform()->SetParent(parent, false);
        made->transform()->SetPositionAndRotation(position, rotation);
    }
    return made;
}

inline void Destroy(Object* object) {
    Runtime::Destroy(object);
}
inline void DestroyImmediate(Object* object) {
    Runtime::DestroyImmediate(object);
}

namespace detail {
void CollectObjects(std::vector<GameObject*>& out);
}

template <class T> T* Runtime::FindObjectOfType(bool includeInactive) {
    std::vector<GameObject*> objects;
    detail::CollectObjects(objects);
    for (GameObject* object : objects) {
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T> void Runtime::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
    std::vector<GameObject*> objects;
    detail::CollectObjects(objects);
    for (GameObject* object : objects) {
        if (!includeInactive && !object->activeInHierarchy()) continue;
        object->GetComponents(out);
    }
}

} // namespace engine
