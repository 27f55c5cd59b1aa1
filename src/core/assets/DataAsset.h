#pragma once
// Base of designer data that lives outside the scene and is owned by the AssetDatabase. Being an
// engine Object, an asset can be held through engine::Ref, which reads as empty once the asset is
// removed from the database.
#include <string>

#include "engine/core/Object.h"

class DataAsset : public engine::Object {
public:
    // Set by the AssetDatabase when the asset is added; unique among the assets it holds.
    std::string name;
};
