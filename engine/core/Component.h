#pragma once
#include "engine/core/Object.h"

namespace engine {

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

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    friend struct RuntimeInternals;
    GameObject* owner = nullptr;
    const char* className = "Component";
};

} // namespace engine
