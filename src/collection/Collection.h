#pragma once
// The set of things a player can own, as one data asset of the packaged resources: reached through
// Collection::Instance(), which is nullptr without one and throws InvalidOperationError with two.
// Every user checks for nullptr first.
#include <vector>

#include "engine/core/Object.h"
#include "src/core/assets/AssetSingleton.h"
#include "src/core/types/Collectible.h"

namespace engine {
class Transform;
}

class Collection : public AssetSingleton<Collection> {
public:
    // A new array in the order of the templates; an entry without a collectible is empty.
    virtual std::vector<engine::Ref<Collectible>> Collectibles() const = 0;
    // A fresh copy of the template that `shown` (one of Collectibles()) was built from, made under
    // parent with its lifecycle run, for pictures of it; null when the collection has none.
    virtual Collectible* InstantiateTemplateOf(const Collectible& /*shown*/,
                                               engine::Transform* /*parent*/) const {
        return nullptr;
    }
};
