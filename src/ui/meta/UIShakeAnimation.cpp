#include "src/ui/meta/UIShakeAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void UIShakeAnimation::Update() {
    if (!isPlaying) return;
    // A negative limit would make the clamp's bounds cross.
    const float bound = std::max(limit, 0.0f);
    currentRotation =
        std::clamp(currentRotation + speed * engine::Time::unscaledDeltaTime * direction, -bound, bound);
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, currentRotation));
    // Only a clamped angle lands exactly on the limit: that is the turning point.
    if (std::abs(std::abs(currentRotation) - bound) < std::numeric_limits<float>::denorm_min())
        direction = -direction;
}

void UIShakeAnimation::Stop() {
    UIAnimation::Stop();
    currentRotation = 0;
    direction = 1;
    transform()->SetLocalRotation(engine::Quaternion::Identity());
}
