#pragma once
// The publisher SDK's hook: it hears the level's start request and its end, and has nothing to
// tell the SDK about them in these builds.
#include "engine/core/Behaviour.h"

class LevelFinished;
class LevelStartRequested;

class PublisherSdkManager : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    void OnLevelFinished(const LevelFinished&) {}
    void OnLevelStartRequested(const LevelStartRequested&) {}

private:
    bool listening = false;
};
