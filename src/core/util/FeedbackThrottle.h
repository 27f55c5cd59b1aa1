#pragma once
// A feedback that plays at most once per `seconds` of game time, counted from the start of time.
// It lives for the whole process, across scene loads; when the clock stands before the last play
// (time started again: a new run in the same process, a test), the wait is counted from the new
// start as in a fresh process, instead of silencing the feedback until the clock catches up.
class FeedbackThrottle {
public:
    explicit constexpr FeedbackThrottle(float seconds) : seconds(seconds) {}

    // Whether the feedback may play at `now`; if so, the wait starts again from `now`.
    bool TryPlay(float now) {
        if (now < last) last = 0;
        if (now - last <= seconds) return false;
        last = now;
        return true;
    }
    // As at the start of the process.
    void Reset() { last = 0; }

private:
    float seconds;
    float last = 0;
};
