#pragma once
// The settings screen is asked to open.
#include "src/core/events/Event.h"

class SettingsPanelRequested : public Nimbo::Event<SettingsPanelRequested> {
public:
    static constexpr const char* ClassName = "SettingsPanelRequested";
    SettingsPanelRequested() = default;
};
