/*
 * Keeps two values: currentValue is the target last asked for, and animatedValue is what the
 * slider and label show now. Initialize makes them equal at once, while Set glides from the second
 * to the first. Both go through UpdateValue, which keeps slider and percentage in step; the
 * counter receives the target itself and runs beside the glide.
 */
#include "src/ui/panels/ProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/localization/LocalizationManager.h"
#include "src/ui/panels/Counter.h"
#include "src/ui/panels/NumberFormat.h"

using namespace engine;

void ProgressBar::Awake() {
    sliderRef = GetComponentInChildren<Slider>(true);
    counterRef = GetComponentInChildren<Counter>(true);
    if (!sliderRef) Log::Error("ProgressBar", gameObject()->name + " has no slider to show its value on");
    completedFormat = LocalizationManager::Localize(CompletedFormatKey);
}

void ProgressBar::OnDestroy() {
    animationSequence.Kill();
}

void ProgressBar::Initialize(float newValue) {
    currentValue = newValue;
    // Completing a running glide draws its old target and runs its end callback, so the new value
    // has to be written afterwards.
    if (animationSequence.IsActive()) animationSequence.Complete(true);
    UpdateValue(currentValue);
    if (Counter* c = counterRef.get()) c->Initialize(static_cast<int>(newValue));
}

void ProgressBar::Set(float newValue) {
    // Nothing needs to glide here, but subclasses still get their OnAnimationFinished, called
    // directly.
    if (newValue == currentValue || !gameObject()->activeInHierarchy()) {
        Initialize(newValue);
        OnAnimationFinished();
        return;
    }
    currentValue = newValue;
    animationSequence.Kill();
    Ref<ProgressBar> self = this;
    // The glide starts from the value on screen, so a new target causes no jump: at 0.3 on the way
    // to 0.5, Set(0.8) goes on from 0.3.
    Tween glide = Tween::To([self] { return self ? self->animatedValue : 0.0f; },
                            [self](float v) {
                                if (ProgressBar* bar = self.get()) bar->UpdateValue(v);
                            },
                            currentValue, animationDuration)
                      .SetTarget(this);
    animationSequence = Sequence::Create()
                            .Append(glide)
                            .AppendCallback([self] {
                                if (ProgressBar* bar = self.get()) bar->OnAnimationFinished();
                            })
                            .SetTarget(this);
    if (Counter* c = counterRef.get()) c->Set(static_cast<int>(newValue));
}

void ProgressBar::UpdateValue(float value) {
    animatedValue = value;
    Slider* s = sliderRef.get();
    if (s) s->SetValue(value);
    Text* label = labelCompleted.get();
    if (!label) return;
    const float maximum = s ? s->maxValue() : 1.0f;
    // The percentage is relative to the slider's maximum and truncated: 1.5 of 2 gives 75, and
    // 0.999 of 1 gives 99. A maximum of 0 gives 0 instead of a division by zero.
    const int percent = maximum != 0 ? static_cast<int>(value * 100.0f / maximum) : 0;
    NumberFormat::Write(completedFormat, percent, label->text);
}

Slider* ProgressBar::slider() const {
    return sliderRef.get();
}

Counter* ProgressBar::counter() const {
    return counterRef.get();
}
