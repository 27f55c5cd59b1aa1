#pragma once
// A designer range of floats; RandomValue draws between both ends, both included.
#include "engine/core/Random.h"

class FloatRange {
public:
    FloatRange(float min, float max) : min(min), max(max) {}
    float Min() const { return min; }
    float Max() const { return max; }
    float RandomValue() const { return engine::Random::Range(min, max); }

private:
    float min, max;
};
