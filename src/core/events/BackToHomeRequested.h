#pragma once
// The player asked to go back to the home screen.
#include "src/core/events/Event.h"

class BackToHomeRequested : public Nimbo::Event<BackToHomeRequested> {
public:
    static constexpr const char* ClassName = "BackToHomeRequested";
    BackToHomeRequested() = default;
};
