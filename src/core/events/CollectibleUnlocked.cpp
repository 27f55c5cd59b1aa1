/*
 * Reads the id and type through the event's reference on each call, so a null reference gives an
 * empty id and the type None.
 */
#include "src/core/events/CollectibleUnlocked.h"

#include "src/core/types/Collectible.h"

std::string CollectibleUnlocked::CollectibleId() const {
    const ::Collectible* collectible = Collectible.get();
    return collectible ? collectible->UniqueId() : std::string();
}

::CollectibleType CollectibleUnlocked::CollectibleType() const {
    const ::Collectible* collectible = Collectible.get();
    return collectible ? collectible->Type() : ::CollectibleType::None;
}
