#pragma once
// Decides how long the desktop loop sleeps after presenting, so frames come at the target rate
// when the swap does not wait for the display. With vsync asked for, the swap paces the loop and
// nothing sleeps, unless the swaps keep returning much faster than the display refreshes (an
// offscreen or virtual display accepts the swap interval and never waits): then this paces.
// Plain arithmetic on the times it is given, so it is tested without a clock.
namespace engine {

class FramePacer {
public:
    // Frames in a row faster than half a refresh period before vsync counts as not working.
    static constexpr int FastFramesBeforePacing = 8;

    // Seconds to sleep after the frame that presented at `now`. The schedule is absolute, so a
    // sleep that overshoots is taken back from the next one; a frame more than a whole period
    // late restarts the schedule instead of racing to catch up.
    double AfterPresent(double now, int targetFrameRate, double refreshSeconds, bool vsyncOn);

    // Whether the swap was seen not to wait although vsync is on.
    bool vsyncIneffective() const { return vsyncDisproved; }
    void Reset() { *this = FramePacer{}; }

private:
    double deadline = 0;
    double lastPresent = 0;
    bool scheduled = false;
    bool presentedBefore = false;
    bool vsyncDisproved = false;
    int fastFrames = 0;
};

} // namespace engine
