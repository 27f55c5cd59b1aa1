#pragma once
// The saved reward progress (0 to 100) as a bar, gliding to every new value; while it is full its
// shake animation plays, telling the player a reward waits.
#include "engine/core/Object.h"
#include "src/ui/panels/ProgressBar.h"

class SavableChanged;
class UIAnimation;

class RewardProgressBar : public ProgressBar {
public:
    static constexpr int FullProgress = 100;

    // Designer data.
    engine::Ref<UIAnimation> shakeAnimation;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void OnAnimationFinished() override;

private:
    // Any savable: the progress is read again whichever changed, and an unchanged one settles at once.
    void OnSavableChanged(const SavableChanged&);

    bool subscribed = false;
};
