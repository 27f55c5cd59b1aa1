#pragma once
// The collection screen switched section.
#include "src/collection/CollectibleType.h"
#include "src/core/events/Event.h"

class CollectionSectionChanged : public Nimbo::Event<CollectionSectionChanged> {
public:
    static constexpr const char* ClassName = "CollectionSectionChanged";
    CollectionSectionChanged() = default;
    explicit CollectionSectionChanged(::CollectibleType type) : Type(type) {}

    ::CollectibleType Type{};
};
