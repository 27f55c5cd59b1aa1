/*
 * Carries no language, so listeners must look up the current one.
 */
#pragma once
// The language changed.
#include "src/core/events/Event.h"

class LocalizationChanged : public Nimbo::Event<LocalizationChanged> {
public:
    static constexpr const char* ClassName = "LocalizationChanged";
    LocalizationChanged() = default;
};
