#pragma once
// Follows the character along the track: the rig rises smoothly with the ground (and, when the
// designer asks, with a very tall character), and the field of view widens as the sides grow so
// a taller character stays in frame. Smoothing runs per physics step with fixed increments; the
// rig is placed after all frame updates.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

class CameraOperator : public engine::Behaviour {
public:
    static constexpr float HeightStepPerStep = 0.05f;
    static constexpr float FovStepPerStep = 0.25f;
    static constexpr float FovFloor = 60;

    // Designer data: the driven camera and the character's root.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> player;
    // Field of view, in degrees, for a side length of 0, and degrees added per unit of length.
    float fowBase = 28;
    float fowCoefficient = 8;
    // Rig height above the followed height; also the side length above which the rig rises further.
    float heightBase = 5;
    float heightVolatility = 0;

    float PosY() const { return posY; }
    float Fow() const { return fow; }

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    float posY = 0;
    float fow = 60;
};
