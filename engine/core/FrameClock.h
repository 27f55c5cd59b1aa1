#pragma once
// Advances Time once per frame and cuts the scaled time into fixed steps of fixedDeltaTime.
// Inside a step Time reads as the step's (deltaTime is the step, time the fixed time); after the
// steps it reads as the frame's again.
namespace engine {

class FrameClock {
public:
    // Starts a frame of `unscaledSeconds` real time (a negative one counts as none).
    void BeginFrame(double unscaledSeconds);
    // How many fixed steps the scaled time accumulated so far pays for; they leave the account.
    int TakeDueSteps();
    // Time reads as the next of the steps taken.
    void EnterStep();
    // Time reads as the frame's again.
    void LeaveSteps();
    // Forgets the time not yet stepped (for a reset).
    void Reset() { fixedAccumulator = 0; }

private:
    double fixedAccumulator = 0;
    double step = 0;
    float frameDelta = 0;
    float frameTime = 0;
};

} // namespace engine
