/*
 * Plays items sorted by start time by moving a play head, cursor, across them. Render turns loop
 * progress into a time within one pass, with ease and direction applied, and SetLocal moves the
 * head there, driving nested tweens and firing the callbacks it crosses. CrossLoops finishes the
 * loops passed in one step and resets the children between Restart loops. Callbacks and nested
 * steps can kill this sequence, so the loops test killed after each item and return at once.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenPool.h"

namespace engine {
namespace {
// More loop boundaries than this in one step (a tiny loop and a long frame) are skipped, not replayed.
constexpr std::int64_t MaxLoopCrossingsPerStep = 8;
} // namespace

void SequenceCore::Insert(Item item) {
    // upper_bound lands behind items with the same start, so callbacks A and B added at 1 s fire
    // as A, B going forward and as B, A going back.
    auto at = std::upper_bound(items.begin(), items.end(), item.start,
                               [](double start, const Item& other) { return start < other.start; });
    items.insert(at, std::move(item));
}

void SequenceCore::AddTween(double start, TweenCore* child) {
    Item item;
    item.start = start;
    // The span is read once, so the child's delay, loops and duration must be settled before it is
    // nested.
    item.span = child->TotalDuration();
    item.tween = child;
    child->parent = this;
    lastTweenStart = start;
    // A 0.5 s tween at 1 s leaves a 3 s sequence at 3 s; a 2.5 s tween there lengthens it to 3.5
    // s.
    duration = std::max(duration, start + item.span);
    Insert(std::move(item));
}

void SequenceCore::AddCallback(double at, TweenCallback callback) {
    Item item;
    item.start = at;
    item.callback = std::move(callback);
    duration = std::max(duration, at);
    Insert(std::move(item));
}

void SequenceCore::Renew() {
    // The vector is moved aside during the reset so that its capacity survives. Clearing it
    // destroys the callbacks, but nested tweens are only pointed to and are not freed here.
    std::vector<Item> kept = std::move(items);
    kept.clear();
    RenewKeepingStorage(*this);
    items = std::move(kept);
}

void SequenceCore::Prepend(double seconds) {
    // All starts move by the same amount, so the items stay sorted without another insert.
    for (Item& item : items)
        item.start += seconds;
    lastTweenStart += seconds;
    duration += seconds;
}

bool SequenceCore::IsSelfOrAncestor(const TweenCore* core) const {
    // Nesting a core for which this is true would close the parent links into a ring, and this
    // walk would then never end.
    for (const TweenCore* s = this; s; s = s->parent)
        if (s == core) return true;
    return false;
}

void SequenceCore::FireCallback(Item& item) {
    // Items cannot change once the sequence runs, so the callback outlives its call.
    TweenPool::BusyScope busy;
    // A throwing callback is logged and goes no further, so the items after it still play.
    try {
        item.callback();
    } catch (const std::exception& e) {
        Log::Error("Tween", std::string("sequence callback failed: ") + e.what());
    } catch (...) {
        Log::Error("Tween", "sequence callback failed with an unknown exception");
    }
}

void SequenceCore::Render(std::int64_t loopIndex, double inLoop, float fraction, bool callbacks) {
    double s = inLoop;
    if (ease != Ease::Linear || curvedEase) {
        // An eased sequence warps its whole time line; overshoot is cut at the ends.
        float e = EasedProgress(0, fraction);
        // On a 2 s sequence an eased progress of 1.1 would give 2.2 s and is cut to 2 s.
        s = std::clamp(static_cast<double>(e) * duration, 0.0, duration);
    }
    // On a backward loop 0.5 s into a 2 s pass becomes 1.5 s on the time line.
    if (PlaysBackward(loopIndex)) s = duration - s;
    SetLocal(s, callbacks);
}

void SequenceCore::CrossLoops(std::int64_t from, std::int64_t to, bool callbacks) {
    if (to > from) {
        // Going from loop 2 to loop 20 moves from up to 12, so only loops 12 to 19 are replayed.
        if (to - from > MaxLoopCrossingsPerStep) from = to - MaxLoopCrossingsPerStep;
        for (std::int64_t k = from; k < to; ++k) {
            Render(k, duration, 1.0f, callbacks); // finish loop k
            if (killed) return;
            // Without Restart the head stays where the loop ended, which is where a yoyo loop sets
            // off in the other direction.
            if (loopType == LoopType::Restart) Rewind();
        }
    } else {
        // Only a yoyo parent plays a nested sequence backwards across its loops.
        if (from - to > MaxLoopCrossingsPerStep) from = to + MaxLoopCrossingsPerStep;
        for (std::int64_t k = from; k > to; --k) {
            Render(k, 0, 0.0f, callbacks); // back to the start of loop k
            if (killed) return;
            if (loopType == LoopType::Restart) FastForward();
        }
    }
}

void SequenceCore::Rewind() {
    // Latest first, so that of several tweens on one value the earliest start value is left.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        TweenCore* t = it->tween;
        if (t && t->started && t->phase != Phase::Before) t->GoTo(0, false, false);
        if (killed) return;
    }
    cursor = -1;
}

void SequenceCore::FastForward() {
    for (Item& item : items) {
        TweenCore* t = item.tween;
        // Unlike Rewind, this does not test started: tweens that have not run yet must also reach
        // their end before a backward pass can enter them.
        if (t && t->phase != Phase::After) t->GoTo(item.span, true, false);
        if (killed) return;
    }
    cursor = duration + 1;
}

// A forward move covers times after the old head up to and including s; a backward move covers s
// up to but not including the old head. Moving 0 to 1 to 1.5 therefore fires a callback at 1 once,
// and going back from 1.5 to 1 fires it once more. A move to the present time does nothing.
void SequenceCore::SetLocal(double s, bool callbacks) {
    if (s > cursor) {
        const double from = cursor;
        for (Item& item : items) {
            // Items are sorted, so the first one ahead of the head ends the search.
            if (item.start > s) break;
            if (!item.tween) {
                if (callbacks && item.start > from) FireCallback(item);
            } else if (item.tween->phase != Phase::After) {
                // A long step may jump past the tween's end; it still gets this call, because it
                // is skipped only once its phase is After.
                item.tween->GoTo(s - item.start, true, callbacks);
            }
            if (killed) return;
        }
        cursor = s;
    } else if (s < cursor) {
        const double from = cursor;
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            Item& item = *it;
            if (!item.tween) {
                // Going back, a tween is left alone until the head reaches its end: one at 1 s
                // with a span of 2 s is first moved when s is 3 or less.
                if (callbacks && item.start >= s && item.start < from) FireCallback(item);
            } else if (item.tween->started && item.tween->phase != Phase::Before &&
                       s <= item.start + item.span) {
                item.tween->GoTo(s - item.start, false, callbacks);
            }
            if (killed) return;
        }
        cursor = s;
    }
}

} // namespace engine
