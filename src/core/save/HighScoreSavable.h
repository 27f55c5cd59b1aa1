#pragma once
// The best score; part of the catalogue, though nothing fetches it yet.
#include "src/core/save/SingleValueSavable.h"

class HighScoreSavable final : public SingleValueSavable<int> {
public:
    static constexpr const char* ClassName = "HighScoreSavable";
};
