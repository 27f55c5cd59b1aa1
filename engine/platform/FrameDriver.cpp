#include "engine/platform/FrameDriver.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

template <class F> void Contained(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("FrameDriver", std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error("FrameDriver", std::string(what) + " failed");
    }
}

} // namespace

bool FrameDriver::Step() {
    if (platform.ShouldQuit()) return false;
    platform.PollEvents();
    if (platform.ShouldQuit()) return false;

    platform.BeginFrame();
    lastDelta = NextDelta();
    if (beforeFrame) Contained("the before-frame hook", [&] { beforeFrame(lastDelta); });
    Runtime::Frame(lastDelta);
    if (afterFrame) Contained("the after-frame hook", [&] { afterFrame(); });
    platform.EndFrame();
    return !platform.ShouldQuit();
}

double FrameDriver::NextDelta() {
    if (double fixed = platform.FixedFrameSeconds(); fixed > 0) return fixed;
    double now = platform.Now();
    // The first frame has nothing to measure against: it takes one frame at the target rate.
    double delta = measuredBefore ? now - lastNow : 1.0 / Application::targetFrameRate();
    lastNow = now;
    measuredBefore = true;
    // A clock that steps back (it should not, but a suspended device can) never runs time backwards.
    return delta > 0 ? delta : 0;
}

} // namespace engine
