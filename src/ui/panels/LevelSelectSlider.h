#pragma once
// Lets a developer jump to any level: the slider's value is a level number (1-based). Each time
// it is enabled it shows the saved level without counting that as a move; every move of the
// developer's saves that level (index = number - 1) and raises LevelTransitionStarted, on which
// the level shown and the level number refresh. The label shows the value as a whole number.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

class LevelSelectSlider : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> levelIndexLabel;

    void Awake() override;
    void OnEnable() override;

    void OnValueChanged(float value);

private:
    void ShowNumber(float value);
};
