/*
 * Counts fast swaps in a row until vsync is disproved, which then holds until Reset, and from
 * there spaces frames by a deadline that moves one period per call.
 */
#include "engine/platform/desktop_sdl/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::AfterPresent(double now, int targetFrameRate, double refreshSeconds, bool vsyncOn) {
    if (vsyncOn && !vsyncDisproved) {
        if (presentedBefore && refreshSeconds > 0) {
            bool fast = now - lastPresent < 0.5 * refreshSeconds;
            fastFrames = fast ? fastFrames + 1 : 0;
            vsyncDisproved = fastFrames >= FastFramesBeforePacing;
        }
        lastPresent = now;
        presentedBefore = true;
        if (!vsyncDisproved) return 0;
    }
    if (targetFrameRate <= 0) return 0;
    double period = 1.0 / targetFrameRate;
    if (!scheduled) {
        // The next frame starts now; the one after it one period later.
        scheduled = true;
        deadline = now;
        return 0;
    }
    deadline += period;
    // At 50 frames a second with the deadline now 1.00, a frame at 1.01 sleeps 0 and keeps the
    // schedule; one at 1.03 restarts it there.
    if (now > deadline + period) deadline = now;
    return std::max(0.0, deadline - now);
}

} // namespace engine
