#pragma once
// The objects of the current scene, in creation order. A freed object leaves an empty place until
// the next Compact, so indices stay stable while a frame or a tear-down walks the list.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class SceneObjects {
public:
    void Adopt(std::unique_ptr<GameObject> object);
    // Deletes the object when the scene holds it; its place stays empty until Compact.
    void Free(GameObject* object);
    // Closes the empty places; the others keep their order.
    void Compact();
    // Deletes whatever is left without a hook (the end of an unload).
    void Clear();

    // Places, the empty ones included: what an index loop runs over.
    std::size_t Places() const { return objects.size(); }
    GameObject* At(std::size_t place) const { return objects[place].get(); }
    // The place of an object the scene holds.
    std::size_t PlaceOf(const GameObject* object) const;
    bool Empty() const;
    std::size_t Count() const;

    // The objects not on their way out.
    void CollectLive(std::vector<GameObject*>& out) const;
    void CollectRoots(std::vector<GameObject*>& out) const;
    // The first active object of that name not on its way out.
    GameObject* FindActive(std::string_view name) const;

private:
    std::vector<std::unique_ptr<GameObject>> objects;
    bool hasHoles = false;
};

} // namespace engine
