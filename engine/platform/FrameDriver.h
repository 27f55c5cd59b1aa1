#pragma once
// One frame of the whole program per Step(): poll the platform's events, work out the frame time,
// run Runtime::Frame, present. Nothing here loops or waits, so the same Step serves a desktop
// while-loop, the browser's animation callback and a headless tool that runs flat out.
#include <functional>

#include "engine/platform/Platform.h"

namespace engine {

class FrameDriver {
public:
    explicit FrameDriver(Platform& platform) : platform(platform) {}

    // Runs one frame; false once the platform is quitting (no frame runs then), including when
    // the frame just run asked to quit.
    bool Step();

    // Called inside Step with the frame time just before Runtime::Frame (a script feeds its
    // input here), and just after it. Set once; a throwing hook is logged and the frame goes on.
    void SetBeforeFrame(std::function<void(double deltaSeconds)> hook) { beforeFrame = std::move(hook); }
    void SetAfterFrame(std::function<void()> hook) { afterFrame = std::move(hook); }

    double lastDeltaSeconds() const { return lastDelta; }

private:
    double NextDelta();

    Platform& platform;
    std::function<void(double)> beforeFrame;
    std::function<void()> afterFrame;
    double lastNow = 0;
    double lastDelta = 0;
    bool measuredBefore = false;
};

} // namespace engine
