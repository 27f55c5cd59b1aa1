#pragma once
// Unique id of the featured (selected) collection element (game state).
#include <string>

#include "src/core/save/SingleValueSavable.h"

class ItemFeaturedSavable final : public SingleValueSavable<std::string> {
public:
    static constexpr const char* ClassName = "ItemFeaturedSavable";
    ItemFeaturedSavable() : SingleValueSavable(std::string("Default")) {}
};
