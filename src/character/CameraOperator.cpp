/*
 * Splits following into two stages: FixedUpdate steps posY and fow towards targets taken from the
 * followed transform and the character's side length, and LateUpdate writes the smoothed values to
 * the rig and the camera.
 */
#include "src/character/CameraOperator.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "src/character/CharacterController.h"

void CameraOperator::Awake() {
    // The smoothing starts from the camera's own field of view rather than from the member's
    // default.
    if (engine::Camera* camera = cam.get()) fow = camera->fieldOfView;
}

void CameraOperator::FixedUpdate() {
    engine::Transform* followed = player.get();
    if (!followed) return;
    const float length = CharacterController::instance ? CharacterController::instance->SideLength() : 0.0f;
    float target = followed->position().y;
    if (length > heightBase) target += (length - heightBase) * heightVolatility;
    // Both tests in turn, so a step that overshoots is taken back at once.
    if (posY < target) posY += HeightStepPerStep;
    if (posY > target) posY -= HeightStepPerStep;

    // With the default numbers a side length of 5 gives 28 + 5 * 8 = 68 degrees. Up to a length of
    // 4 the target is at most 60, and the floor below decides.
    const float fovTarget = fowBase + length * fowCoefficient;
    if (fow < fovTarget) fow += FovStepPerStep;
    if (fow > fovTarget) fow -= FovStepPerStep;
    fow = engine::Mathf::Max(fow, FovFloor);
}

void CameraOperator::LateUpdate() {
    engine::Transform* followed = player.get();
    if (!followed) return;
    const engine::Vector3 at = followed->position();
    transform()->SetPosition({at.x, heightBase + posY, at.z});
    if (engine::Camera* camera = cam.get()) camera->fieldOfView = fow;
}
