#pragma once
// Loads the scene of build index `sceneIndex` when the Button on its object is clicked: how the
// developer panel moves between the game and the example scene.
#include "engine/core/Behaviour.h"
#include "src/game/SceneIndex.h"

class LoadSceneButton : public engine::Behaviour {
public:
    int sceneIndex = SceneIndex::Game;

    void Awake() override;
    void OnClick();
};
