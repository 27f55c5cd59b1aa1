/*
 * Lays tweens, gaps and callbacks out on the time line of a pooled sequence. A Sequence holds only
 * an id, so each building call looks its core up again through Building and gets null once the
 * sequence is gone, started or nested. Tweens go to TweenPool::Nest with a start time, while gaps
 * and callbacks go straight to the SequenceCore. A call that cannot build still returns the
 * sequence, so a chain runs on without effect.
 */
#include "engine/tween/Sequence.h"

#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenPool.h"

namespace engine {
namespace {
constexpr std::size_t TypicalItemCount = 4;

// Negative, NaN and infinite times become 0, so one bad argument cannot upset the order or length
// of the time line.
double Seconds(float value) {
    return std::isfinite(value) && value > 0 ? value : 0.0;
}
} // namespace

Sequence Sequence::Create() {
    TweenId id;
    SequenceCore& core = TweenPool::Make<SequenceCore>(id);
    // Most sequences hold a few items; room for them now saves the regrowth on the first uses.
    if (core.items.capacity() == 0) core.items.reserve(TypicalItemCount);
    return Sequence(id);
}

SequenceCore* Sequence::Building() const {
    TweenCore* core = TweenPool::Find(tweenId);
    if (!core) return nullptr;
    // Its length is fixed once it plays, or once an outer sequence has laid it out.
    if (core->started || core->parent) {
        Log::Warning("Sequence", "cannot change a sequence that has started or belongs to another sequence");
        return nullptr;
    }
    return core->AsSequence();
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (SequenceCore* seq = Building()) TweenPool::Nest(seq, TweenPool::Find(tween.id()), seq->duration);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    // Callbacks and intervals leave lastTweenStart alone; it is 0 until a tween is laid out, so a
    // first Join starts at 0.
    if (SequenceCore* seq = Building())
        TweenPool::Nest(seq, TweenPool::Find(tween.id()), seq->lastTweenStart);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    if (SequenceCore* seq = Building()) TweenPool::Nest(seq, TweenPool::Find(tween.id()), Seconds(atSeconds));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* seq = Building()) seq->AddInterval(Seconds(seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceCore* seq = Building()) seq->Prepend(Seconds(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    // Tested before Building, so an empty callback neither warns nor takes a place on the time
    // line.
    if (!callback) return *this;
    if (SequenceCore* seq = Building()) seq->AddCallback(seq->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    if (!callback) return *this;
    if (SequenceCore* seq = Building()) seq->AddCallback(Seconds(atSeconds), std::move(callback));
    return *this;
}

} // namespace engine
