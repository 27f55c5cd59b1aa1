#pragma once
// Developer mode is on (settings).
#include "src/core/save/SingleValueSavable.h"

class DeveloperModeSavable final : public SingleValueSavable<bool> {
public:
    static constexpr const char* ClassName = "DeveloperModeSavable";
};
