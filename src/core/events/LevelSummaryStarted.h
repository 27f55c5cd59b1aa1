#pragma once
// The level summary screen opened.
#include "src/core/events/Event.h"

class LevelSummaryStarted : public Nimbo::Event<LevelSummaryStarted> {
public:
    static constexpr const char* ClassName = "LevelSummaryStarted";
    LevelSummaryStarted() = default;
};
