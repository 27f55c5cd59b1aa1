#pragma once
// A designer-set 3D vector shared by the components that reference it.
#include "engine/math/Vector3.h"

#include "src/core/assets/VariableAsset.h"

class Vector3Variable : public VariableAsset<engine::Vector3> {};
