/*
 * Feeds the Time globals from real frame time and pays out whole fixed steps from an accumulator,
 * so a remainder carries into the next frame. The order is BeginFrame, TakeDueSteps, EnterStep for
 * each step, then LeaveSteps, which restores what TakeDueSteps saved.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void FrameClock::BeginFrame(double unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    Time::unscaledTimeAsDouble += unscaledSeconds;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    // The cap comes before the scale: with a maximum of 0.1 and a scale of 2, a 0.5 s frame
    // advances 0.2 s.
    const double scaled =
        std::min(unscaledSeconds, static_cast<double>(Time::maximumDeltaTime)) * Time::timeScale;
    Time::deltaTime = static_cast<float>(scaled);
    Time::timeAsDouble += scaled;
    Time::time = static_cast<float>(Time::timeAsDouble);
    fixedAccumulator += scaled;
}

int FrameClock::TakeDueSteps() {
    step = Time::fixedDeltaTime;
    frameDelta = Time::deltaTime;
    frameTime = Time::time;
    if (step <= 0) return 0;
    int due = 0;
    // The tolerance keeps 50 steps a second exact despite summing 1/60 s frames.
    while (fixedAccumulator + 1e-9 >= step) {
        fixedAccumulator -= step;
        ++due;
    }
    return due;
}

void FrameClock::EnterStep() {
    Time::fixedTime += static_cast<float>(step);
    Time::inFixedStep = true;
    Time::deltaTime = static_cast<float>(step);
    Time::time = Time::fixedTime;
}

void FrameClock::LeaveSteps() {
    Time::inFixedStep = false;
    Time::deltaTime = frameDelta;
    Time::time = frameTime;
}

} // namespace engine
