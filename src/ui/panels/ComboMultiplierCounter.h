#pragma once
// Shows its counter only for multipliers above 1: its own object is active exactly then. It keeps
// listening while hidden. Every level starts with it hidden.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class ComboMultiplierChanged;
class Counter;
class LevelStarted;

class ComboMultiplierCounter : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    Counter* counter() const;

private:
    void OnComboMultiplierChanged(const ComboMultiplierChanged& e);
    void OnLevelStarted(const LevelStarted& e);
    void Present(int multiplier, int value);

    engine::Ref<Counter> counterRef;
    bool subscribed = false;
};
