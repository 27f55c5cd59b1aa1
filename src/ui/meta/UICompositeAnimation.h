#pragma once
// Plays and stops, as one, every animation on its object and below it (inactive ones included),
// collected once when it is created, in hierarchy order.
#include <vector>

#include "engine/core/Object.h"
#include "src/ui/meta/UIAnimation.h"

class UICompositeAnimation : public UIAnimation {
public:
    void Awake() override;
    void Play() override;
    void Stop() override;

    const std::vector<engine::Ref<UIAnimation>>& Animations() const { return animations; }

private:
    std::vector<engine::Ref<UIAnimation>> animations;
};
