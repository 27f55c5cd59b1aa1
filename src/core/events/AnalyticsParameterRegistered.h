#pragma once
// A global analytics parameter and the callback that computes its value.
#include <functional>
#include <string>

#include "src/core/events/Event.h"

class AnalyticsParameterRegistered : public Nimbo::Event<AnalyticsParameterRegistered> {
public:
    static constexpr const char* ClassName = "AnalyticsParameterRegistered";
    AnalyticsParameterRegistered() = default;
    AnalyticsParameterRegistered(std::string name, std::function<std::string()> valueFunc)
        : Name(std::move(name)), ValueFunc(std::move(valueFunc)) {}

    std::string Name;
    std::function<std::string()> ValueFunc;
};
