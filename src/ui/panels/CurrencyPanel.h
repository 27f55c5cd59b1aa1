#pragma once
// The currency balance shown outside of play: at start once the policy is accepted, after every
// level, and away at once when a level starts or a lost run is revived.
#include "src/ui/panels/Panel.h"

class LevelFinished;
class LevelStarted;
class PolicyAccepted;
class ReviveUsed;

class CurrencyPanel : public Panel {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    virtual void TryShow();

private:
    void OnPolicyAccepted(const PolicyAccepted&) { Show(false); }
    void OnLevelStarted(const LevelStarted&) { Hide(false); }
    void OnLevelFinished(const LevelFinished&) { Show(false); }
    void OnReviveUsed(const ReviveUsed&) { Hide(false); }

    bool subscribed = false;
};
