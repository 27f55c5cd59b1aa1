#pragma once
// Poses a character model from its animator, since our models animate procedurally: a crouched
// lean while skateboarding, a hop for "Jump", a fall backwards for "Fall", a still stand otherwise.
// It only moves the figure's parts; the animator keeps the state and its time.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"

class CharacterModelPose : public engine::Behaviour {
public:
    // Designer data: the animator to follow and the parts it moves.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> figure;
    engine::Ref<engine::Transform> armLeft;
    engine::Ref<engine::Transform> armRight;

    void Awake() override;
    void LateUpdate() override;

private:
    int skateState = 0, jumpState = 0, fallState = 0;
};
