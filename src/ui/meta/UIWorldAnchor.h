#pragma once
// Keeps its UI rect over a point of the 3D world as the main camera sees it (the character, where
// coins are taken), so a UI animation can start from there. A point behind the camera, or a frame
// without a camera or target, leaves the rect where it was.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

class UIWorldAnchor : public engine::Behaviour {
public:
    // Designer data: what to follow, and where on it in world units.
    engine::Ref<engine::Transform> target;
    engine::Vector3 offset{};

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::RectTransform> rect;
};
