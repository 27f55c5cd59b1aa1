#pragma once
// A template: a named factory that builds a fresh object tree and returns its T component.
// Instantiate() runs the lifecycle for the new tree.
#include <functional>
#include <string>
#include <utility>

namespace engine {

class Transform;

template <class T> class Prefab {
public:
    using Builder = std::function<T*()>;
    Prefab() = default;
    Prefab(std::string prefabName, Builder prefabBuilder)
        : name(std::move(prefabName)), builder(std::move(prefabBuilder)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Prefab(const Prefab<U>& other)
        : name(other.Name()), builder([b = other.GetBuilder()] { return static_cast<T*>(b()); }) {}

    const std::string& Name() const { return name; }
    const Builder& GetBuilder() const { return builder; }
    explicit operator bool() const { return static_cast<bool>(builder); }

private:
    std::string name;
    Builder builder;
};

} // namespace engine
