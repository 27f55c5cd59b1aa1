#pragma once
// A designer-set switch shared by the components that reference it.
#include "src/core/assets/VariableAsset.h"

class BoolVariable : public VariableAsset<bool> {};
