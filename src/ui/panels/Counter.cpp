/*
 * Keeps two numbers: currentValue is the target and changes as soon as a value is set, while
 * animatedValue is what the label reads on the way there. Set either hands over to Initialize or
 * builds a sequence that counts and pops the label, and both routes write through UpdateValue.
 */
#include "src/ui/panels/Counter.h"
#include "src/ui/panels/NumberFormat.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "src/core/localization/LocalizationManager.h"

using namespace engine;

void Counter::Awake() {
    counter = GetComponentInChildren<Text>(true);
    if (!counter) {
        Log::Error("Counter", gameObject()->name + " has no text label to count in");
        return;
    }
    // The key has to be read here, before UpdateValue overwrites the label's text with a number.
    formatString = LocalizationManager::Localize(counter->text);
}

void Counter::OnDestroy() {
    animationSequence.Kill();
}

void Counter::Initialize(int newValue) {
    currentValue = newValue;
    // Completing writes the old target and brings the label back to its size.
    if (animationSequence.IsActive()) animationSequence.Complete(true);
    // Has to follow the completion, which would otherwise put the old target back over the new
    // number.
    UpdateValue(currentValue);
}

void Counter::Set(int newValue) {
    if (newValue == currentValue || !gameObject()->activeInHierarchy()) {
        Initialize(newValue);
        return;
    }
    currentValue = newValue;
    // Stopped where it stands, not completed, so the new count goes on from the number on show:
    // set to 50 while the label reads 40 on its way to 100, it counts from 40 to 50.
    animationSequence.Kill();
    Text* text = counter.get();
    if (!text) return;
    Ref<Counter> self = this;
    Tween count = Tween::To([self] { return self ? static_cast<float>(self->animatedValue) : 0.0f; },
                            [self](float v) {
                                if (Counter* c = self.get()) c->UpdateValue(static_cast<int>(std::lround(v)));
                            },
                            static_cast<float>(currentValue), animationDuration)
                      .SetTarget(this);
    // With the default durations the number counts from 0 to 0.5 while the label grows to 1.1 by
    // 0.15; the label then shrinks back between 0.5 and 0.65.
    animationSequence =
        Sequence::Create()
            .Append(count)
            .Insert(0, Tween::Scale(text->transform(), PopScale, ScaleDuration).SetEase(Ease::OutCubic))
            .Append(Tween::Scale(text->transform(), 1.0f, ScaleDuration).SetEase(Ease::OutCubic))
            .SetTarget(this);
}

// Writes into the label's own string, which keeps its capacity: counting allocates nothing.
void Counter::UpdateValue(int value) {
    animatedValue = value;
    if (Text* text = counter.get()) NumberFormat::Write(formatString, value, text->text);
}

Text* Counter::label() const {
    return counter.get();
}
