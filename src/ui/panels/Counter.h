#pragma once
// A number label that counts to a new value with a short pop of its size. The label's authored
// text is the localization key of its format, a text with {0} where the number goes (a key
// without a translation is its own format, so "{0}" shows the bare number). Hidden counters (their
// object inactive in the scene) and counters set to the value they hold change at once, without
// animation; every count stops the previous one, so a counter never runs two.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Text;
}

class Counter : public engine::Behaviour {
public:
    static constexpr float ScaleDuration = 0.15f;
    static constexpr float PopScale = 1.1f;

    float animationDuration = 0.5f;

    void Awake() override;
    void OnDestroy() override;

    // Shows newValue at once.
    void Initialize(int newValue);
    // Counts to newValue.
    void Set(int newValue);

    int CurrentValue() const { return currentValue; }
    int AnimatedValue() const { return animatedValue; }
    engine::Text* label() const;
    const std::string& format() const { return formatString; }

private:
    void UpdateValue(int value);

    engine::Ref<engine::Text> counter;
    std::string formatString;
    engine::Sequence animationSequence;
    int animatedValue = 0;
    int currentValue = 0;
};
