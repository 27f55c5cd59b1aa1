#include "src/ui/panels/LevelSelectSlider.h"

#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/events/LevelTransitionStarted.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"

void LevelSelectSlider::Awake() {
    engine::Slider* control = slider.get();
    if (!control) return;
    engine::Ref<LevelSelectSlider> self = this;
    control->onValueChanged.AddListener([self](float value) {
        if (LevelSelectSlider* s = self.get()) s->OnValueChanged(value);
    });
}

// Without notifying: showing the saved level is no jump. Counting it as one would swallow the
// developer's first move when the value was already right, and re-save (and restart) the level
// each time the slider comes back into view.
void LevelSelectSlider::OnEnable() {
    engine::Slider* control = slider.get();
    if (!control) return;
    control->SetValueWithoutNotify(
        static_cast<float>(GameState::Default().Get<LevelIndexSavable>()->value() + 1));
    ShowNumber(control->value());
}

void LevelSelectSlider::OnValueChanged(float value) {
    ShowNumber(value);
    GameState::Default().Get<LevelIndexSavable>()->SetValue(static_cast<int>(value) - 1);
    LevelTransitionStarted::Raise();
}

void LevelSelectSlider::ShowNumber(float value) {
    if (engine::Text* label = levelIndexLabel.get()) label->text = std::to_string(static_cast<int>(value));
}
