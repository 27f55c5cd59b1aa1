#pragma once
// Simulated ads replace the mediation service (settings).
#include "src/core/save/SingleValueSavable.h"

class FakeAdsSavable final : public SingleValueSavable<bool> {
public:
    static constexpr const char* ClassName = "FakeAdsSavable";
};
