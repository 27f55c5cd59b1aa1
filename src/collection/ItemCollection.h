#pragma once
// The collection the game ships: the playable characters of content/collection.json, each a
// template of its model dressed as a Player, with the entries they were made from.
#include <vector>

#include "src/collection/CollectibleDefinition.h"
#include "src/collection/CollectionOf.h"
#include "src/collection/Player.h"

class ItemCollection : public CollectionOf<Player> {
public:
    // Parallel to Prefabs.
    std::vector<CollectibleDefinition> entries;
};
