#include "engine/core/Destruction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObjects.h"

namespace engine {

namespace {

void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    Transform* node = root->transform();
    for (std::size_t i = 0; i < node->childCount(); ++i)
        CollectSubtree(node->GetChild(i)->gameObject(), out);
}

// What a node still lists when its turn comes was made under it by a hook after the tree was
// doomed: it leaves as a root and keeps its place in the world.
void ReleaseLateChildren(Transform* node) {
    while (node->childCount() > 0)
        node->GetChild(node->childCount() - 1)->SetParent(nullptr, true);
}

} // namespace

bool Destruction::HasBehaviours(const GameObject* object) {
    return GameObject::DestructionAccess::HasBehaviours(*object);
}

void Destruction::Queue(Object* object) {
    if (!object || object->IsDestroyPending()) return;
    Object::DestructionAccess::MarkPending(*object);
    queue.emplace_back(object);
}

void Destruction::Now(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyTree(go);
    else if (auto* component = dynamic_cast<Component*>(object))
        DestroyComponent(component);
}

void Destruction::RunQueue() {
    // Index loop: OnDestroy hooks may queue more.
    for (std::size_t i = 0; i < queue.size(); ++i)
        if (Object* target = queue[i].get()) Now(target);
    queue.clear();
}

void Destruction::Retire(Behaviour* behaviour) {
    Object::DestructionAccess::MarkPending(*behaviour);
    routines.StopAll(behaviour);
    lifecycle.Retire(behaviour);
}

void Destruction::RetireAll(GameObject* object) {
    for (std::size_t i = 0; i < object->ComponentCount(); ++i)
        if (Behaviour* b = object->ComponentAt(i)->AsBehaviour()) Retire(b);
}

void Destruction::NotifyDestroyed(GameObject* object) {
    for (std::size_t i = 0; i < object->ComponentCount(); ++i)
        if (Behaviour* b = object->ComponentAt(i)->AsBehaviour()) lifecycle.NotifyDestroyed(b);
}

void Destruction::DestroyTree(GameObject* root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree)
        Object::DestructionAccess::MarkPending(*o);
    // Every behaviour of the tree hears OnDisable, then OnDestroy, before anything is freed.
    for (GameObject* o : subtree)
        if (HasBehaviours(o)) RetireAll(o);
    for (GameObject* o : subtree)
        if (HasBehaviours(o)) NotifyDestroyed(o);
    Transform::DestructionAccess::DetachFromParent(*root->transform());
    // Children first, so no transform ever points at a freed parent. Each freed node leaves its
    // parent's list, so what a node still lists when its turn comes was not part of the tree.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        Transform* node = (*it)->transform();
        ReleaseLateChildren(node);
        Transform::DestructionAccess::DetachFromParent(*node);
        Free(*it);
    }
}

void Destruction::Free(GameObject* object) {
    if (HasBehaviours(object))
        for (std::size_t i = 0; i < object->ComponentCount(); ++i)
            if (Behaviour* b = object->ComponentAt(i)->AsBehaviour()) {
                routines.StopAll(b);
                lifecycle.Forget(b);
            }
    objects.Free(object);
}

void Destruction::DestroyComponent(Component* component) {
    GameObject* owner = component->gameObject();
    if (component == owner->transform()) {
        Log::Error("Destruction", "a Transform cannot be destroyed on its own; destroy its GameObject");
        return;
    }
    if (Behaviour* b = component->AsBehaviour()) {
        Retire(b);
        lifecycle.NotifyDestroyed(b);
        // The OnDestroy may have started one.
        routines.StopAll(b);
        lifecycle.Forget(b);
    }
    GameObject::DestructionAccess::DeleteComponent(*owner, component);
}

void Destruction::TearDownScene() {
    // OnDestroy hooks may make objects; keep going until the scene is empty.
    std::vector<Ref<GameObject>> doomed;
    for (int round = 0; round < 16 && !objects.Empty(); ++round) {
        TearDownRound(doomed);
        lifecycle.Compact();
        objects.Compact();
    }
    objects.Clear();
    queue.clear();
}

// The whole scene goes at once: every behaviour hears OnDisable, then every awoken one OnDestroy,
// before anything is freed, as when one tree is destroyed; but there is no tree to walk and no
// hook list to take each behaviour out of, since all of them go.
void Destruction::TearDownRound(std::vector<Ref<GameObject>>& doomed) {
    doomed.clear();
    const std::size_t doomedEnd = objects.Places();
    for (std::size_t i = 0; i < doomedEnd; ++i)
        if (GameObject* o = objects.At(i)) {
            Object::DestructionAccess::MarkPending(*o);
            doomed.emplace_back(o);
        }
    for (const auto& ref : doomed)
        if (GameObject* o = ref.get(); o && HasBehaviours(o)) RetireAll(o);
    for (const auto& ref : doomed)
        if (GameObject* o = ref.get(); o && HasBehaviours(o)) NotifyDestroyed(o);
    ReleaseLateObjects(doomedEnd);
    lifecycle.ForgetAll();
    // Latest first, so children made after their parents go before them.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        GameObject* o = it->get();
        if (!o) continue;
        if (HasBehaviours(o))
            for (std::size_t i = 0; i < o->ComponentCount(); ++i)
                if (Behaviour* b = o->ComponentAt(i)->AsBehaviour()) routines.StopAll(b);
        objects.Free(o);
    }
}

// Objects that hooks made during a tear-down sit after `doomedEnd` and wait for the next round;
// one made under a doomed parent leaves it now, so it never points at freed memory.
void Destruction::ReleaseLateObjects(std::size_t doomedEnd) {
    for (std::size_t i = doomedEnd; i < objects.Places(); ++i) {
        GameObject* o = objects.At(i);
        Transform* parent = o ? o->transform()->parent() : nullptr;
        if (parent && objects.PlaceOf(parent->gameObject()) < doomedEnd)
            o->transform()->SetParent(nullptr, true);
    }
}

} // namespace engine
