#pragma once
// Marks its object as developer-only: the object is active exactly while DeveloperModeSavable is
// on, decided at start and again on every savable change. The object must be active when the
// scene loads, so that it subscribes before it hides itself.
#include "engine/core/Behaviour.h"

class SavableChanged;

class DeveloperModeVisibility : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override { DetermineVisibility(); }
    void OnDestroy() override;

    void DetermineVisibility();

private:
    void OnSavableChanged(const SavableChanged&) { DetermineVisibility(); }

    bool subscribed = false;
};
