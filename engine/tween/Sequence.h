#pragma once
// A time line of tweens and callbacks played as one:
//
//   Sequence::Create()
//       .Append(Tween::Scale(t, 1.2f, 0.1f))
//       .Append(Tween::Scale(t, 1.0f, 0.1f))
//       .Join(Tween::Move(t, target, 0.1f))      // starts with the previous tween
//       .AppendCallback([this] { Show(); });
//
// Build it in one go: once it has started, nothing more can be added. Tweens inside keep their own
// eases, delays and loops, are driven by the sequence and cannot be controlled on their own.
// Callbacks never run inside the building calls, even in a sequence that takes no time: they run
// from the next tween update (or from Complete).
#include "engine/tween/InlineFunction.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"

namespace engine {

class SequenceCore;

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenControls<Sequence>(id) {}

    static Sequence Create();

    // At the current end of the sequence.
    Sequence& Append(const TweenHandle& tween);
    // At the start of the tween added last.
    Sequence& Join(const TweenHandle& tween);
    // At `atSeconds`, whatever is already there; a later end lengthens the sequence.
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    // Pushes everything added so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);

    operator Tween() const { return Tween(tweenId); }

private:
    // The sequence if it can still be built, else nullptr (with a warning when it has started).
    SequenceCore* Building() const;
};

} // namespace engine
