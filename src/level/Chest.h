#pragma once
// The chest at the top of the bonus staircase, opened at a victory with more than nine bonus steps.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"

class Chest : public engine::Behaviour {
public:
    // The one chest of the scene, set when it is created.
    static inline Chest* instance = nullptr;

    engine::Ref<engine::Animator> animator;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
