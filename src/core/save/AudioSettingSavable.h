#pragma once
// Sound effects on (settings; on by default).
#include "src/core/save/SingleValueSavable.h"

class AudioSettingSavable final : public SingleValueSavable<bool> {
public:
    static constexpr const char* ClassName = "AudioSettingSavable";
    AudioSettingSavable() : SingleValueSavable(true) {}
};
