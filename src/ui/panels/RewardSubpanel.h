#pragma once
// One kind of reward the reward panel can offer: it says whether it can be given now, shows its
// offer, and grants it. Claim calls onComplete exactly once, when its claim animation has ended;
// a new claim stops the running one, whose callback then never comes.
#include <functional>

#include "engine/tween/Sequence.h"
#include "src/ui/panels/Panel.h"

class RewardSubpanel : public Panel {
public:
    ~RewardSubpanel() override;

    virtual bool IsEligible() const = 0;
    virtual void Initialize() = 0;
    virtual void Claim(std::function<void()> onComplete) = 0;

    void OnDestroy() override;

protected:
    // Restarts the claim animation: calls the optional start at once, onComplete after duration.
    void RunClaimSequence(float duration, std::function<void()> start, std::function<void()> onComplete);

private:
    engine::Sequence animationSequence;
};
