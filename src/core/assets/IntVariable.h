#pragma once
// A designer-set whole number shared by its readers: currency gains, prices, costs.
#include "src/core/assets/VariableAsset.h"

class IntVariable : public VariableAsset<int> {};
