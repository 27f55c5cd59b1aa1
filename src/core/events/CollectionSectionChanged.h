/*
 * Tells its listeners which collectible type the screen switched to; built without an argument,
 * Type is the enum's zero value.
 */
#pragma once
// The collection screen switched section.
#include "src/core/events/Event.h"
#include "src/core/types/CollectibleType.h"

class CollectionSectionChanged : public Nimbo::Event<CollectionSectionChanged> {
public:
    static constexpr const char* ClassName = "CollectionSectionChanged";
    CollectionSectionChanged() = default;
    explicit CollectionSectionChanged(::CollectibleType type) : Type(type) {}

    ::CollectibleType Type{};
};
