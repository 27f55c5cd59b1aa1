#pragma once
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

// Something attached to a GameObject. Owned by its object; destroyed with it.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    // The class name used in log prefixes and traces; set by AddComponent.
    const char* ClassName() const { return className; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    bool CompareTag(const char* tag) const;
    // This component as a behaviour, or nullptr: the runtime asks this for every component it
    // walks, so it is a stored pointer rather than a cast.
    Behaviour* AsBehaviour() const { return behaviour; }

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* owner = nullptr;
    Behaviour* behaviour = nullptr;
    const char* className = "Component";
};

} // namespace engine
