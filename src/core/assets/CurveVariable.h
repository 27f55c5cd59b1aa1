#pragma once
// A designer-set curve (float of float) shared by its readers, such as score to reward.
#include "engine/math/AnimationCurve.h"

#include "src/core/assets/VariableAsset.h"

class CurveVariable : public VariableAsset<engine::AnimationCurve> {};
