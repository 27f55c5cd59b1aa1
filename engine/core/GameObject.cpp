#include "engine/core/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <set>

#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    // Room for the transform and a few components: most objects never grow past it.
    components.reserve(4);
    transformComponent = &ownTransform;
    ownTransform.owner = this;
    ownTransform.className = "Transform";
    components.push_back(&ownTransform);
}

GameObject::~GameObject() {
    // Components go in reverse order of creation, the transform last (with the object), so a
    // component's destructor can still reach its object's transform.
    while (components.size() > 1) {
        Component* last = components.back();
        components.pop_back();
        delete last;
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    Runtime::Adopt(std::move(object));
    if (parent) raw->transformComponent->AttachFresh(parent);
    return raw;
}

void GameObject::Attach(Component* raw, Behaviour* behaviour, std::uint32_t hooks, const char* className) {
    raw->owner = this;
    raw->className = className;
    raw->behaviour = behaviour;
    if (behaviour) hasBehaviours = true;
    components.push_back(raw);
    if (behaviour) Runtime::OnBehaviourAttached(behaviour, hooks);
}

void GameObject::DeleteComponent(Component* component) {
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (*it == component) {
            components.erase(it);
            delete component;
            return;
        }
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelfFlag == value) return;
    activeSelfFlag = value;
    RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
    Transform* parent = transformComponent->parent();
    bool now = activeSelfFlag && (!parent || parent->gameObject()->activeInHierarchyFlag);
    if (now == activeInHierarchyFlag) return;
    activeInHierarchyFlag = now;
    // Hooks may change the component list, so walk it by index and re-check the state.
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* b = components[i]->AsBehaviour();
        if (!b) continue;
        if (!now) Runtime::StopRoutinesOf(b);
        Runtime::RefreshBehaviour(b);
        if (activeInHierarchyFlag != now) return; // a hook flipped us again; that call finished the job
    }
    for (std::size_t i = 0; i < transformComponent->childCount(); ++i)
        transformComponent->GetChild(i)->gameObject()->RefreshHierarchyActive();
}

void GameObject::SendContactStart(Collider& other) {
    if (!hasBehaviours) return;
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* b = components[i]->AsBehaviour();
        if (!b || b->IsDestroyPending() || !activeInHierarchyFlag) continue;
        try {
            b->OnContactStart(other);
        } catch (const std::exception& e) {
            Log::Error(b->ClassName(), std::string("OnContactStart failed: ") + e.what());
        }
    }
}

namespace detail {
const char* DemangledName(const char* mangled) {
    int status = 0;
    char* full = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && full) ? full : mangled;
    std::free(full);
    // Keep the class name only: no namespaces, no template arguments.
    if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    // Interned for the life of the process: one string per class, however often it is asked for.
    static auto* interned = new std::set<std::string>();
    return interned->insert(std::move(name)).first->c_str();
}
} // namespace detail

} // namespace engine
