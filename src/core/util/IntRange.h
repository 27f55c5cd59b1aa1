#pragma once
// A designer range of whole numbers; RandomValue draws from Min included to Max excluded.
#include "engine/core/Random.h"

class IntRange {
public:
    IntRange(int min, int max) : min(min), max(max) {}
    int Min() const { return min; }
    int Max() const { return max; }
    int RandomValue() const { return engine::Random::Range(min, max); }

private:
    int min, max;
};
