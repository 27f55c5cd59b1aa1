#pragma once
// The in-level coin count display; coins write the count into its label and play its currency
// animation (the icon beside the count) when a coin's feedback plays.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class UIAnimation;

class CoinCounter : public engine::Behaviour {
public:
    // The one counter of the scene, set when it is created.
    static inline CoinCounter* instance = nullptr;

    engine::Ref<engine::Text> label;
    engine::Ref<UIAnimation> currencyAnimation;

    // Writes count as a decimal integer into the instance's label, when there is one.
    static void Show(int count);
    // Plays the instance's currency animation, when there is one.
    static void PlayCurrencyAnimation();

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
