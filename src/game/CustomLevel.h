#pragma once
// One level of the level progression (LevelManager): a whole level made as one scene object, a
// level whose track the builder lays from a level definition, or both.
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "src/core/assets/DataAsset.h"

class CustomLevel : public DataAsset {
public:
    // The object that makes up the level; empty for a level that is only a track.
    engine::Prefab<engine::Transform> levelPrefab;
    // The level definition the track builder lays for this level (an index into the installed
    // level set); -1 when the level brings no track of its own.
    int definitionIndex = -1;
};
