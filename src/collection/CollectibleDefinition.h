#pragma once
// One entry of content/collection.json: what the template of a collectible is made from.
#include <string>

#include "src/core/types/CollectibleType.h"

struct CollectibleDefinition {
    std::string id;
    CollectibleType type = CollectibleType::None;
    // The procedural model the scene builds for it.
    std::string model;
    // Currency asked on the selection screen's buy button.
    int price = 1000;
    std::string mugShot;
    std::string preview;
};
