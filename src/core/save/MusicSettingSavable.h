#pragma once
// Music on (settings; on by default).
#include "src/core/save/SingleValueSavable.h"

class MusicSettingSavable final : public SingleValueSavable<bool> {
public:
    static constexpr const char* ClassName = "MusicSettingSavable";
    MusicSettingSavable() : SingleValueSavable(true) {}
};
