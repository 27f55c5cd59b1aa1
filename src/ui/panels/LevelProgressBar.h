#pragma once
// The level's progress: reset at every level start, gliding to each new share of the required
// progress. The stage machine's own LevelStarted requires no progress (0), which no share can be
// taken of; then, with followRunDistance, the bar shows how far the character has come toward
// the finish line instead, read every frame without animation.
#include "src/ui/panels/ProgressBar.h"

class LevelProgressAdded;
class LevelStarted;

class LevelProgressBar : public ProgressBar {
public:
    float requiredProgress = 0;
    bool followRunDistance = true;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The share of the track from the start to the finish line the character has covered, 0 to 1
    // (0 without a character or a level).
    static float RunDistanceShare();

private:
    void OnLevelStarted(const LevelStarted& e);
    void OnLevelProgressAdded(const LevelProgressAdded& e);

    bool following = false;
    bool subscribed = false;
};
