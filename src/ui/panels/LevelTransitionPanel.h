#pragma once
// The curtain between levels: it comes in after a summary, a declined revive or a level left,
// raises LevelTransitionStarted once it covers the screen and goes away again, then raises
// PauseToggled(false) and LevelTransitionFinished (never for the hide at start).
#include "src/ui/panels/Panel.h"

class LevelFinished;
class LevelSummaryFinished;
class ReviveDeclined;

class LevelTransitionPanel : public Panel {
public:
    void Awake() override;
    void OnDestroy() override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnLevelSummaryFinished(const LevelSummaryFinished&) { Show(true); }
    void OnReviveDeclined(const ReviveDeclined&) { Show(true); }
    void OnLevelFinished(const LevelFinished& e);

    bool subscribed = false;
};
