#pragma once
// An advertisement is about to show.
#include "src/core/events/Event.h"

class AdStarted : public Nimbo::Event<AdStarted> {
public:
    static constexpr const char* ClassName = "AdStarted";
    AdStarted() = default;
};
