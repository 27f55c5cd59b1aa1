#pragma once
// The developer screen is asked to open.
#include "src/core/events/Event.h"

class DeveloperPanelRequested : public Nimbo::Event<DeveloperPanelRequested> {
public:
    static constexpr const char* ClassName = "DeveloperPanelRequested";
    DeveloperPanelRequested() = default;
};
