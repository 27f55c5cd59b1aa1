/*
 * Each late update projects the target's position plus offset through the main camera and moves
 * the rect cached in Awake to the resulting screen point.
 */
#include "src/ui/meta/UIWorldAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void UIWorldAnchor::Awake() {
    rect = GetComponent<engine::RectTransform>();
}

void UIWorldAnchor::LateUpdate() {
    const engine::Transform* followed = target.get();
    const engine::Camera* camera = engine::Camera::main();
    engine::RectTransform* own = rect.get();
    if (!followed || !camera || !own) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(followed->position() + offset);
    // The projection of a point behind the camera comes out mirrored, so its x and y are of no
    // use.
    if (screen.z <= 0) return;
    own->SetScreenPivot({screen.x, screen.y});
}
