#pragma once
// The in-level layer, shown while the character runs: it shows with LevelStarted (and again after
// a revive) and hides with LevelFinished or when the level's progress is complete. The back key
// while it is shown leaves the level.
#include "src/ui/panels/Panel.h"

class LevelFinished;
class LevelProgressAdded;
class LevelStarted;
class ReviveUsed;

class LevelPanel : public Panel {
public:
    void Awake() override;
    void OnDestroy() override;

protected:
    void OnEscapeClicked(const EscapeClicked& e) override;

private:
    void OnLevelStarted(const LevelStarted&) { Show(true); }
    void OnLevelProgressAdded(const LevelProgressAdded& e);
    void OnLevelFinished(const LevelFinished&) { Hide(true); }
    void OnReviveUsed(const ReviveUsed&) { Show(true); }

    bool subscribed = false;
};
