#pragma once
// The runner: one component on the character's root. This holds what the stage machine, the
// character selection and the track elements use (the animator of the active model, the trail,
// the wind, the side length); movement, steering, the sides and the walk along the stairs join
// it with the run.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"

class CharacterController : public engine::Behaviour {
public:
    static inline CharacterController* instance = nullptr;

    // Extra speed in Play: set to 8 by a speed boost, decays per physics step.
    float speedBoost = 0;

    // The run's resource: modules per side. Track elements change it through the setter.
    float SideLength() const { return sideLength; }
    void SetSideLength(float value);

    // Set by the character selection: the animator of the active character model.
    engine::Ref<engine::Animator> characterAnimator;
    // Wind lines shown while boosted and in the bonus stage.
    engine::Ref<engine::ParticleEffect> particleWind;
    // Trail effects, on while a level runs.
    std::vector<engine::Ref<engine::GameObject>> particleTrail;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // On activates the wind object and plays it; off stops it and deactivates the object.
    void Wind(bool on);
    void SetTrailActive(bool active);

private:
    float sideLength = 4;
};
