#pragma once
// Wipes every saved value and starts the game over as on a first start: every key of the
// preference store is deleted through the save system (the savable sets reload, empty), the
// emptied store is flushed at once (the file backend replaces the file whole, never half
// written), then the scene `sceneIndex` loads again.
#include "engine/core/Behaviour.h"
#include "src/game/SceneIndex.h"

class ClearPrefsButton : public engine::Behaviour {
public:
    // Designer data: the build index of the scene the button sits in.
    int sceneIndex = SceneIndex::Game;

    void Awake() override;
    void OnClick();
};
