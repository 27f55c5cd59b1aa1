/*
 * Ownership is read from and written to the default GameState under the collectible's id; a None
 * collectible counts as owned without that lookup.
 */
#include "src/core/types/Collectible.h"

#include "src/core/events/CollectibleUnlocked.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LastUnlockedCollectibleSavable.h"
#include "src/core/save/SaveBatch.h"

bool Collectible::IsUnlocked() const {
    return type == CollectibleType::None || GameState::Default().Get<CollectionSavable>()->IsUnlocked(id);
}

// Owning it and having it as the last unlocked one are written together.
void Collectible::Unlock(bool isEvent) {
    // Stays in scope to the end of the function, so CollectibleUnlocked is raised before the batch
    // is destroyed.
    SaveBatch batch;
    GameState::Default().Get<CollectionSavable>()->Unlock(id);
    GameState::Default().Get<LastUnlockedCollectibleSavable>()->SetValue(id);
    if (isEvent) CollectibleUnlocked::Raise(engine::Ref<Collectible>(this));
}
