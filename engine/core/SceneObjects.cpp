/*
 * Owns the scene's objects and stores each one's place in the object itself, so Free finds it
 * without a search. Free only empties a place; Compact later closes the gaps and rewrites the
 * stored places. Until then a place may hold null, which the queries skip.
 */
#include "engine/core/SceneObjects.h"

#include "engine/core/GameObject.h"

namespace engine {

void SceneObjects::Adopt(std::unique_ptr<GameObject> object) {
    GameObject::SceneAccess::Set(*object, static_cast<std::int32_t>(objects.size()));
    objects.push_back(std::move(object));
}

void SceneObjects::Free(GameObject* object) {
    const std::size_t place = PlaceOf(object);
    // The stored place is checked against the list, so an object not held here is left alone.
    if (place < objects.size() && objects[place].get() == object) {
        objects[place].reset();
        hasHoles = true;
    }
}

void SceneObjects::Compact() {
    if (!hasHoles) return;
    std::size_t out = 0;
    // With A, empty, B, C the result is A, B, C at places 0, 1, 2; out never passes the place
    // being read, so no live object is overwritten.
    for (auto& o : objects) {
        if (!o) continue;
        GameObject::SceneAccess::Set(*o, static_cast<std::int32_t>(out));
        objects[out++] = std::move(o);
    }
    objects.resize(out);
    hasHoles = false;
}

void SceneObjects::Clear() {
    objects.clear();
    hasHoles = false;
}

std::size_t SceneObjects::PlaceOf(const GameObject* object) const {
    return static_cast<std::size_t>(GameObject::SceneAccess::Get(*object));
}

bool SceneObjects::Empty() const {
    for (auto& o : objects)
        if (o) return false;
    return true;
}

std::size_t SceneObjects::Count() const {
    std::size_t count = 0;
    for (auto& o : objects)
        if (o) ++count;
    return count;
}

// Appends without clearing out first; the scene still owns the objects.
void SceneObjects::CollectLive(std::vector<GameObject*>& out) const {
    for (auto& o : objects)
        if (o && !o->IsDestroyPending()) out.push_back(o.get());
}

void SceneObjects::CollectRoots(std::vector<GameObject*>& out) const {
    for (auto& o : objects)
        if (o && !o->transform()->parent()) out.push_back(o.get());
}

GameObject* SceneObjects::FindActive(std::string_view name) const {
    for (auto& o : objects)
        if (o && o->activeInHierarchy() && !o->IsDestroyPending() && o->name == name) return o.get();
    return nullptr;
}

} // namespace engine
