#pragma once
// A named object in the scene with one Transform and an ordered list of components.
// Objects are owned by the runtime's current scene; create them with GameObject::Create.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/PoolAllocator.h"
#include "engine/core/Transform.h"

namespace engine {

class Destruction;
class SceneObjects;

namespace detail {
template <class T> const char* TypeName();
}

class GameObject : public Object {
public:
    // Creates an object in the current scene, optionally as a child (local pose kept as given).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transformComponent; }
    bool activeSelf() const { return activeSelfFlag; }
    bool activeInHierarchy() const { return activeInHierarchyFlag; }
    void SetActive(bool value);
    bool CompareTag(std::string_view value) const { return tag == value; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        T* raw = new T(std::forward<Args>(args)...);
        Behaviour* behaviour = nullptr;
        if constexpr (std::is_base_of_v<Behaviour, T>) behaviour = raw;
        Attach(raw, behaviour, HookMaskOf<T>(), detail::TypeName<T>());
        return raw;
    }

    template <class T> T* GetComponent() const {
        for (std::size_t i = FirstCandidate<T>(); i < components.size(); ++i)
            if (auto* typed = dynamic_cast<T*>(components[i])) return typed;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (std::size_t i = FirstCandidate<T>(); i < components.size(); ++i)
            if (auto* typed = dynamic_cast<T*>(components[i])) out.push_back(typed);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const;

    std::size_t ComponentCount() const { return components.size(); }
    Component* ComponentAt(std::size_t i) const { return components[i]; }

    // Tells every behaviour of this object that a contact began with `other`.
    void SendContactStart(Collider& other);

    // The object's place in the scene's list, kept so that freeing it is O(1).
    class SceneAccess {
        friend class SceneObjects;
        static std::int32_t Get(const GameObject& object) { return object.sceneIndex; }
        static void Set(GameObject& object, std::int32_t place) { object.sceneIndex = place; }
    };
    class DestructionAccess {
        friend class Destruction;
        // Most objects of a tree are plain nodes and renderers: only those with behaviours have
        // hooks to call.
        static bool HasBehaviours(const GameObject& object) { return object.hasBehaviours; }
        static void DeleteComponent(GameObject& object, Component* component) {
            object.DeleteComponent(component);
        }
    };

private:
    // The Transform is always component 0: a search for anything it cannot be starts after it.
    template <class T> static constexpr std::size_t FirstCandidate() {
        return std::is_convertible_v<Transform*, T*> ? 0 : 1;
    }

    friend class Transform;
    explicit GameObject(std::string objectName);
    void Attach(Component* component, Behaviour* behaviour, std::uint32_t hooks, const char* className);
    void DeleteComponent(Component* component);
    void RefreshHierarchyActive();

    // The object owns its components; the first is always its own transform, which lives inside
    // the object (one block for the two, since every object has one).
    Transform ownTransform;
    std::vector<Component*, PoolAllocator<Component*>> components;
    Transform* transformComponent = nullptr;
    bool activeSelfFlag = true;
    bool activeInHierarchyFlag = true;
    bool hasBehaviours = false;
    std::int32_t sceneIndex = -1;
};

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchyFlag) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (std::size_t i = 0; i < transformComponent->childCount(); ++i)
        if (T* found =
                transformComponent->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchyFlag) return;
    GetComponents(out);
    for (std::size_t i = 0; i < transformComponent->childCount(); ++i)
        transformComponent->GetChild(i)->gameObject()->GetComponentsInChildren(out, includeInactive);
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (Transform* t = transformComponent; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

namespace detail {
const char* DemangledName(const char* mangled);
// The class name without namespaces, computed once per class.
template <class T> const char* TypeName() {
    static const char* const name = DemangledName(typeid(T).name());
    return name;
}
} // namespace detail

} // namespace engine
