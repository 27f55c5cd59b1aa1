#pragma once
// A time line of nested tweens and callbacks. Nested tweens are driven by the sequence, keep their
// own eases and loops, and end with it. Callbacks fire when the play head crosses their time, in
// either direction, so a yoyo sequence calls them on the way back too.
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceCore : public TweenCore {
public:
    struct Item {
        double start = 0;
        double span = 0; // the nested tween's delay and loops; 0 for a callback
        TweenCore* tween = nullptr;
        TweenCallback callback;
    };

    SequenceCore() { ease = Ease::Linear; }

    SequenceCore* AsSequence() override { return this; }
    // Keeps the item array's room, so the next sequence of this size is laid out without allocating.
    void Renew() override;

    // Lays a tween out at `start`; the caller has checked it may be nested here.
    void AddTween(double start, TweenCore* child);
    void AddCallback(double at, TweenCallback callback);
    void AddInterval(double seconds) { duration += seconds; }
    // Shifts everything laid out so far later by `seconds`.
    void Prepend(double seconds);
    // True when `core` is this sequence or one that contains it.
    bool IsSelfOrAncestor(const TweenCore* core) const;

    // Start time of the tween laid out last; Join puts the next one there.
    double lastTweenStart = 0;
    // Ordered by start time; equal times keep the order they were added in.
    std::vector<Item> items;

protected:
    void Render(std::int64_t loopIndex, double inLoop, float fraction, bool callbacks) override;
    void CrossLoops(std::int64_t from, std::int64_t to, bool callbacks) override;

private:
    // Moves the play head to `s` seconds into one pass of the time line.
    void SetLocal(double s, bool callbacks);
    // Silently puts every nested tween back to its start (Restart loops) or on to its end (the
    // same, entered backwards), and re-arms the callbacks for the next pass.
    void Rewind();
    void FastForward();
    void Insert(Item item);
    void FireCallback(Item& item);

    // Where the play head stands. Below 0 before a forward pass, so callbacks at 0 fire; above the
    // length before a backward pass that enters a restarted loop from its end.
    double cursor = -1;
};

} // namespace engine
