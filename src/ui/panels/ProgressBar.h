#pragma once
// A slider-based bar that glides to a new value, optionally with a whole-number counter and a
// completion percentage label. Hidden bars and bars set to the value they hold change at once;
// OnAnimationFinished runs after every Set either way.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

class Counter;
namespace engine {
class Slider;
class Text;
} // namespace engine

class ProgressBar : public engine::Behaviour {
public:
    // The key of the percentage label's format.
    static constexpr const char* CompletedFormatKey = "CompletedPctFormat";

    float animationDuration = 0.5f;
    engine::Ref<engine::Text> labelCompleted;

    void Awake() override;
    void OnDestroy() override;

    void Initialize(float newValue);
    void Set(float newValue);

    float AnimatedValue() const { return animatedValue; }
    float CurrentValue() const { return currentValue; }
    engine::Slider* slider() const;
    Counter* counter() const;

protected:
    // After every Set, when the glide ends (at once for a Set that does not animate).
    virtual void OnAnimationFinished() {}

private:
    void UpdateValue(float value);

    engine::Ref<engine::Slider> sliderRef;
    engine::Ref<Counter> counterRef;
    engine::Sequence animationSequence;
    std::string completedFormat;
    float animatedValue = 0;
    float currentValue = 0;
};
