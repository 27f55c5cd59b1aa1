#pragma once
// Takes objects and components out of the scene: Destroy at the end of the frame, DestroyImmediate
// at once, and the whole scene on an unload. Every behaviour of what goes hears OnDisable, then
// OnDestroy, before anything of it is freed; what a hook makes under a dying parent meanwhile is
// not part of it and lives on as a root.
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Lifecycle;
class RoutineScheduler;
class SceneObjects;

class Destruction {
public:
    Destruction(SceneObjects& objects, Lifecycle& lifecycle, RoutineScheduler& routines)
        : objects(objects), lifecycle(lifecycle), routines(routines) {}

    // Marks the object and destroys it at the end of the frame; twice is once.
    void Queue(Object* object);
    void Now(Object* object);
    // Destroys what was queued, and what its hooks queue meanwhile.
    void RunQueue();
    // Destroys every object of the scene and forgets the queue.
    void TearDownScene();

private:
    static bool HasBehaviours(const GameObject* object);
    void DestroyTree(GameObject* root);
    void DestroyComponent(Component* component);
    // Marks the behaviour as going, ends its routines and lets it hear OnDisable.
    void Retire(Behaviour* behaviour);
    void RetireAll(GameObject* object);
    void NotifyDestroyed(GameObject* object);
    void Free(GameObject* object);
    void TearDownRound(std::vector<Ref<GameObject>>& doomed);
    void ReleaseLateObjects(std::size_t doomedEnd);

    SceneObjects& objects;
    Lifecycle& lifecycle;
    RoutineScheduler& routines;
    std::vector<Ref<Object>> queue;
};

} // namespace engine
