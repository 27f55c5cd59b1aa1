/*
 * Shows a fixed amount in its counter and, at the claim, adds it to the balance before the claim
 * sequence starts, so the reward does not depend on the animation finishing.
 */
#include "src/ui/panels/CurrencyRewardSubpanel.h"

#include <utility>

#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameState.h"
#include "src/ui/meta/UIAnimation.h"
#include "src/ui/panels/Counter.h"

void CurrencyRewardSubpanel::Initialize() {
    if (Counter* counter = currencyCounter.get()) counter->Set(currencyRewardCount);
}

void CurrencyRewardSubpanel::Claim(std::function<void()> onComplete) {
    auto currency = GameState::Default().Get<CurrencySavable>();
    currency->SetValue(currency->value() + currencyRewardCount);
    // A local copy lets the lambda capture the Ref alone, without this.
    engine::Ref<UIAnimation> animation = currencyAnimation;
    RunClaimSequence(
        RewardAnimationDuration,
        [animation] {
            if (UIAnimation* a = animation.get()) a->Play();
        },
        std::move(onComplete));
}
