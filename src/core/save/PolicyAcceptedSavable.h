#pragma once
// The privacy policy was accepted (settings).
#include "src/core/save/SingleValueSavable.h"

class PolicyAcceptedSavable final : public SingleValueSavable<bool> {
public:
    static constexpr const char* ClassName = "PolicyAcceptedSavable";
};
