#pragma once
// Haptics on (settings; on by default).
#include "src/core/save/SingleValueSavable.h"

class VibrationsSettingSavable final : public SingleValueSavable<bool> {
public:
    static constexpr const char* ClassName = "VibrationsSettingSavable";
    VibrationsSettingSavable() : SingleValueSavable(true) {}
};
