#pragma once
// The back key was pressed.
#include "src/core/events/Event.h"

class EscapeClicked : public Nimbo::Event<EscapeClicked> {
public:
    static constexpr const char* ClassName = "EscapeClicked";
    EscapeClicked() = default;
};
