#pragma once
// Opens the developer panel (DeveloperPanelRequested) when the Button on its object is clicked.
#include "engine/core/Behaviour.h"

class DeveloperButton : public engine::Behaviour {
public:
    void Awake() override;
    void OnClick();
};
