#pragma once
// The camera is asked to blink.
#include "src/core/events/Event.h"

class CameraBlinkRequested : public Nimbo::Event<CameraBlinkRequested> {
public:
    static constexpr const char* ClassName = "CameraBlinkRequested";
    CameraBlinkRequested() = default;
};
