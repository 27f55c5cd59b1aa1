#pragma once
// The level summary (or the reward panel after it) closed.
#include "src/core/events/Event.h"

class LevelSummaryFinished : public Nimbo::Event<LevelSummaryFinished> {
public:
    static constexpr const char* ClassName = "LevelSummaryFinished";
    LevelSummaryFinished() = default;
};
