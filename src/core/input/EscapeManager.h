#pragma once
// Raises EscapeClicked in the frame the back key (Escape on a desktop) goes down: once per press.
#include "engine/core/Behaviour.h"

class EscapeManager : public engine::Behaviour {
public:
    void Update() override;
};
