#pragma once
// A shared handle that does not own its object, for assets that live as long as the process
// (primitive meshes, a template's palette). Copying it touches no reference count: the track
// copies such handles into thousands of renderers a level, and every count is an atomic
// operation when they are made and again when they are dropped.
#include <memory>

namespace engine {

template <class T> std::shared_ptr<T> UnownedHandle(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<T>(), object);
}

} // namespace engine
