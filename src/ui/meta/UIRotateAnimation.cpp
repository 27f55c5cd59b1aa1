/*
 * Adds speed times the unscaled frame time to a running angle, so 90 over half a second turns the
 * object by 45 degrees.
 */
#include "src/ui/meta/UIRotateAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void UIRotateAnimation::Update() {
    if (!isPlaying) return;
    currentRotation += speed * engine::Time::unscaledDeltaTime;
    // Replaces the whole local rotation, so a tilt about x or y is lost.
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, currentRotation));
}
