/*
 * Declares an event without data, so a listener learns that the resolution changed but not the new
 * value.
 */
#pragma once
// The canvas reference resolution changed.
#include "src/core/events/Event.h"

class ReferenceResolutionChanged : public Nimbo::Event<ReferenceResolutionChanged> {
public:
    static constexpr const char* ClassName = "ReferenceResolutionChanged";
    ReferenceResolutionChanged() = default;
};
