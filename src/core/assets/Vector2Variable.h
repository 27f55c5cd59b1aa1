#pragma once
// A designer-set 2D vector shared by the components that reference it.
#include "engine/math/Vector2.h"

#include "src/core/assets/VariableAsset.h"

class Vector2Variable : public VariableAsset<engine::Vector2> {};
