/*
 * Applies a gate's height to its visibility, pillars and bar.
 */
#include "src/level/Gate.h"

#include "engine/core/GameObject.h"

void Gate::SetHeight(int value) {
    height = value;
    gameObject()->SetActive(value > 0);
    const float h = static_cast<float>(value);
    if (engine::Transform* pillars = pillarBase.get()) pillars->SetLocalScale({1, h, 1});
    // Height 2 puts the bar at local y 2.5.
    if (engine::Transform* bar = top.get()) bar->SetLocalPosition({0, h + 0.5f, 0});
}
