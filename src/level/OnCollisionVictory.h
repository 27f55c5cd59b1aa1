#pragma once
// The finish line: the character (an object tagged "Player") touching it during Play starts the
// bonus stage and sets off the confetti.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class OnCollisionVictory : public engine::Behaviour {
public:
    static constexpr const char* PlayerTag = "Player";

    std::vector<engine::Ref<engine::GameObject>> confetti;

    void OnContactStart(engine::Collider& other) override;
};
