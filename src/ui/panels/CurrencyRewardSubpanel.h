#pragma once
// The fallback reward: a fixed amount of currency, always on offer.
#include "engine/core/Object.h"
#include "src/ui/panels/RewardSubpanel.h"

class Counter;
class UIAnimation;

class CurrencyRewardSubpanel : public RewardSubpanel {
public:
    static constexpr float RewardAnimationDuration = 2.0f;

    // Designer data.
    int currencyRewardCount = 1000;
    engine::Ref<Counter> currencyCounter;
    // Played at the claim: the coins flying to the balance.
    engine::Ref<UIAnimation> currencyAnimation;

    bool IsEligible() const override { return true; }
    void Initialize() override;
    void Claim(std::function<void()> onComplete) override;
};
