#pragma once
// A playable character: a collectible with the picture of the selection panel and a price.
#include <string>

#include "src/core/types/Collectible.h"

class Player : public Collectible {
public:
    std::string mugShot; // sprite name shown on the character-selection panel
    int price = 1000;
};
