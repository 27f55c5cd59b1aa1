/*
 * Hands its listeners a reference to the featured collectible itself; unlike CollectibleUnlocked
 * it offers no id or type methods and has no analytics mark.
 */
#pragma once
// A collectible is now featured.
#include "engine/core/Object.h"
#include "src/core/events/Event.h"

class Collectible;

class CollectionElementFeatured : public Nimbo::Event<CollectionElementFeatured> {
public:
    static constexpr const char* ClassName = "CollectionElementFeatured";
    CollectionElementFeatured() = default;
    explicit CollectionElementFeatured(engine::Ref<::Collectible> collectible)
        : Collectible(std::move(collectible)) {}

    engine::Ref<::Collectible> Collectible;
};
