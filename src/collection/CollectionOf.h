#pragma once
// A collection over templates of T. Our templates are factories, so a template's Collectible
// exists only once something builds it: the game scene builds every template once (the characters
// it can show) through InstantiateAll, and those objects are the collectibles until the scene ends.
// Between scenes, and before the first, every entry of Collectibles() is empty.
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "src/collection/Collection.h"

template <class T> class CollectionOf : public Collection {
public:
    // Designer data: the templates, in display order.
    std::vector<engine::Prefab<T>> Prefabs;

    // Builds every template under parent, in order, and remembers what each built. A template
    // that builds nothing leaves a null entry.
    std::vector<T*> InstantiateAll(engine::Transform* parent) {
        std::vector<T*> made;
        made.reserve(Prefabs.size());
        instances.assign(Prefabs.size(), nullptr);
        for (std::size_t i = 0; i < Prefabs.size(); ++i) {
            T* instance = Prefabs[i] ? Prefabs[i].GetBuilder()() : nullptr;
            if (instance && parent) instance->transform()->SetParent(parent, false);
            instances[i] = instance;
            made.push_back(instance);
        }
        return made;
    }

    std::vector<engine::Ref<Collectible>> Collectibles() const override {
        std::vector<engine::Ref<Collectible>> out(Prefabs.size());
        for (std::size_t i = 0; i < instances.size() && i < out.size(); ++i)
            if (T* instance = instances[i].get())
                out[i] = instance->gameObject()->template GetComponent<Collectible>();
        return out;
    }

    Collectible* InstantiateTemplateOf(const Collectible& shown, engine::Transform* parent) const override {
        for (std::size_t i = 0; i < instances.size() && i < Prefabs.size(); ++i) {
            T* instance = instances[i].get();
            if (!instance || instance->gameObject() != shown.gameObject() || !Prefabs[i]) continue;
            T* copy = engine::Instantiate(Prefabs[i], parent);
            return copy ? copy->gameObject()->template GetComponent<Collectible>() : nullptr;
        }
        return nullptr;
    }

private:
    std::vector<engine::Ref<T>> instances;
};
