#pragma once
// A blank world with the tween update in the frame, and a float that counts its writes.
#include "../core/EngineFixture.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace testing {

struct TweenFixture : EngineFixture {
    engine::TweenSystem system;
    TweenFixture() { engine::Runtime::AddSystem(&system); }
    ~TweenFixture() {
        engine::Runtime::RemoveSystem(&system);
        engine::Tweens::Reset();
    }
};

struct Box {
    float value = 0;
    int writes = 0;
};

// A linear tween of `box` to `end`, so values read as elapsed fractions.
inline engine::Tween LinearTo(Box& box, float end, float duration) {
    return engine::Tween::To([&box] { return box.value; },
                             [&box](float v) {
                                 box.value = v;
                                 ++box.writes;
                             },
                             end, duration)
        .SetEase(engine::Ease::Linear);
}

} // namespace testing
