#pragma once
// A designer-set number shared by its readers, such as the score-to-currency multiplier.
#include "src/core/assets/VariableAsset.h"

class FloatVariable : public VariableAsset<float> {};
