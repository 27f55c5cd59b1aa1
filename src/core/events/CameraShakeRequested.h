/*
 * Carries the wanted intensity exactly as given, with no clamping here; built without an argument
 * it holds 0.
 */
#pragma once
// The camera is asked to shake.
#include "src/core/events/Event.h"

class CameraShakeRequested : public Nimbo::Event<CameraShakeRequested> {
public:
    static constexpr const char* ClassName = "CameraShakeRequested";
    CameraShakeRequested() = default;
    explicit CameraShakeRequested(float intensity) : Intensity(intensity) {}

    float Intensity = 0;
};
