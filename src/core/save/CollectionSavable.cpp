/*
 * Unlocking checks for the id first, because Add logs an error for a key already present.
 */
#include "src/core/save/CollectionSavable.h"

bool CollectionSavable::IsUnlocked(std::string_view uniqueId) const {
    return dictionary.find(uniqueId) != dictionary.end();
}

void CollectionSavable::Unlock(std::string_view uniqueId) {
    if (IsUnlocked(uniqueId)) return;
    Add(std::string(uniqueId), true);
}
