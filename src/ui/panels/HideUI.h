#pragma once
// Shrinks a list of UI elements to nothing while it is enabled and gives them their size back
// when it is disabled (a quick way to take parts of a screen away, for captures).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

class HideUI : public engine::Behaviour {
public:
    static constexpr float HiddenScale = 0.001f;

    std::vector<engine::Ref<engine::RectTransform>> hideItems;

    void OnEnable() override { Hide(); }
    void OnDisable() override { Show(); }
    void Start() override;

    void Hide();
    void Show();

private:
    void ScaleAll(float scale);
};
