#pragma once
// The player asked to start a level (the play button).
#include "src/core/events/Event.h"

class LevelStartRequested : public Nimbo::Event<LevelStartRequested> {
public:
    static constexpr const char* ClassName = "LevelStartRequested";
    LevelStartRequested() = default;
    explicit LevelStartRequested(int index) : Index(index) {}

    int Index = 0;
};
