/*
 * Carries a reference to the unlocked collectible; its id and type are methods that ask the object
 * when called, not copies made when the event was raised.
 */
#pragma once
// A collectible was unlocked.
#include <string>

#include "engine/core/Object.h"
#include "src/core/events/Event.h"
#include "src/core/types/CollectibleType.h"

// Declared only, to keep the header light; the methods that look inside it are defined in the
// source file.
class Collectible;

class CollectibleUnlocked : public Nimbo::Event<CollectibleUnlocked> {
public:
    static constexpr const char* ClassName = "CollectibleUnlocked";
    static constexpr bool IsAnalyticsEvent = true;
    CollectibleUnlocked() = default;
    explicit CollectibleUnlocked(engine::Ref<::Collectible> collectible)
        : Collectible(std::move(collectible)) {}

    engine::Ref<::Collectible> Collectible;
    std::string CollectibleId() const;
    ::CollectibleType CollectibleType() const;
};
