#pragma once
// Asks for the settings screen, after the click feedback. It binds itself to the Button on its
// object.
#include "engine/core/Behaviour.h"

class SettingsButton : public engine::Behaviour {
public:
    void Awake() override;
    void OnClick();
};
