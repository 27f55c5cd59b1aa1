#pragma once
// Base of a scene component of which the loaded scene holds exactly one active instance:
//   class SFX : public ComponentSingleton<SFX> { ... };
// Looked up lazily among the components of active objects and cached while it lives; a component
// destroyed with its object (or its scene) is looked up afresh. None: nullptr, looked up again on
// the next call. Several: InvalidOperationError on every call, nothing cached.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/core/assets/InvalidOperationError.h"

template <class T> class ComponentSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* alive = instance.get()) return alive;
        std::vector<T*> candidates;
        engine::Runtime::FindObjectsOfType(candidates);
        if (candidates.size() > 1) throw InvalidOperationError();
        instance = candidates.empty() ? nullptr : candidates.front();
        return instance.get();
    }

private:
    static inline engine::Ref<T> instance;
};
