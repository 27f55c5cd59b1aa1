#pragma once
// The reward panel is asked to open.
#include "src/core/events/Event.h"

class RewardPanelRequested : public Nimbo::Event<RewardPanelRequested> {
public:
    static constexpr const char* ClassName = "RewardPanelRequested";
    RewardPanelRequested() = default;
};
