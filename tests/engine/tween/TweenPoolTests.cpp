// Cores of ended tweens are renewed and handed out again: nothing of an old tween may reach a new one.
#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"

using namespace engine;
using testing::Box;
using testing::LinearTo;

namespace {

// The ways a tween can end. Kill and Complete go through the handle, while the other two happen to
// the tween without a call on it.
enum class End { Kill, Complete, RunOut, TargetDestroyed };

// Ends `tween` the way `end` says and lets the pool take its core back.
void EndTween(Tween& tween, End end, GameObject* target) {
    switch (end) {
    case End::Kill:
        tween.Kill();
        break;
    case End::Complete:
        tween.Complete();
        break;
    case End::RunOut:
        // Ten seconds outlast the longest tween used here, whose 0.3 delay and three loops of 0.5
        // make 1.8 seconds.
        testing::EngineFixture::RunFor(10.0);
        break;
    case End::TargetDestroyed:
        Runtime::DestroyImmediate(target);
        break;
    }
    // All four ways share this frame, so callers check the state after one more update of the
    // tween system.
    testing::EngineFixture::Frames(1);
}

} // namespace

// The settings of the first tween differ from the defaults the second is checked for, so a
// leftover shows up as a wrong value, a wrong lifetime or an extra callback.
TEST_CASE_FIXTURE(testing::TweenFixture, "a tween made after another has ended has none of its settings") {
    struct Case {
        const char* name;
        End end;
    };
    const Case cases[] = {{"killed", End::Kill},
                          {"completed", End::Complete},
                          {"run out", End::RunOut},
                          {"target destroyed", End::TargetDestroyed}};
    for (const Case& c : cases) {
        CAPTURE(c.name);
        Tweens::Reset();
        Time::timeScale = 1;
        GameObject* owner = GameObject::Create("owner");
        Box old;
        int oldCallbacks = 0;
        // The closures refer to locals of this pass of the loop, so the tween has to be over
        // before the pass ends.
        Tween first = Tween::To([&] { return old.value; }, [&](float v) { old.value = v; }, 1.0f, 0.5f)
                          .SetEase(Ease::InBack)
                          .SetDelay(0.3f)
                          .SetLoops(3, LoopType::Yoyo)
                          .SetUpdate(true)
                          .SetTarget(owner)
                          .OnUpdate([&] { ++oldCallbacks; })
                          .OnComplete([&] { ++oldCallbacks; });
        Frames(2);
        EndTween(first, c.end, owner);
        // Taken after the end, because the count depends on how the tween ended. From here on it
        // only has to stay the same.
        const int callbacksAtEnd = oldCallbacks;

        // Half speed tells the two clocks apart: with a leftover SetUpdate(true) the second tween
        // would already be finished at the first check.
        Time::timeScale = 0.5f;
        Box fresh;
        Tween second = Tween::To([&] { return fresh.value; }, [&](float v) { fresh.value = v; }, 1.0f, 1.0f);
        CHECK(second.IsPlaying());
        RunFor(1.0);
        // Half of its second at half speed, eased OutQuad: no delay, no foreign ease, game time.
        CHECK(fresh.value == doctest::Approx(0.75f).epsilon(1e-3));
        // In all, 2.1 real seconds make 1.05 of game time, just past the duration of 1.
        RunFor(1.1);
        CHECK(fresh.value == 1.0f);
        CHECK_FALSE(second.IsActive()); // one loop
        CHECK(oldCallbacks == callbacksAtEnd);
        // After the destruction the owner pointer is dead, so it can be neither asked about nor
        // destroyed again.
        if (c.end != End::TargetDestroyed) {
            CHECK_FALSE(Tweens::IsTweening(owner));
            Runtime::DestroyImmediate(owner);
        }
        Time::timeScale = 1;
    }
}

TEST_CASE_FIXTURE(testing::TweenFixture,
                  "a sequence made after another has ended plays only its own items, from its own start") {
    std::vector<std::string> journal;
    Box old, fresh;
    Sequence first = Sequence::Create()
                         .InsertCallback(0, [&] { journal.push_back("old at 0"); })
                         .Append(LinearTo(old, 1.0f, 1.0f))
                         .AppendCallback([&] { journal.push_back("old end"); })
                         .SetEase(Ease::InQuad)
                         .SetLoops(2, LoopType::Yoyo);
    RunFor(0.5);
    first.Kill();
    Frames(1);
    // Drops what the first sequence wrote while it ran, so an "old" line seen later could come
    // only from a leftover item.
    journal.clear();
    const int oldWrites = old.writes;

    Sequence second = Sequence::Create()
                          .InsertCallback(0, [&] { journal.push_back("new at 0"); })
                          .Append(LinearTo(fresh, 1.0f, 1.0f))
                          .AppendCallback([&] { journal.push_back("new end"); });
    // A leftover tween or a leftover second loop would make this 2.
    CHECK(second.Duration() == 1.0f);
    RunFor(0.5);
    CHECK(journal == std::vector<std::string>{"new at 0"});
    CHECK(fresh.value == doctest::Approx(0.5f).epsilon(1e-2)); // a sequence runs linear time by default
    RunFor(0.6);
    CHECK(journal == std::vector<std::string>{"new at 0", "new end"});
    CHECK_FALSE(second.IsActive());
    CHECK(old.writes == oldWrites);
}

TEST_CASE_FIXTURE(testing::TweenFixture, "what a tween's closures hold is let go when the tween ends") {
    for (End end : {End::Kill, End::Complete, End::RunOut}) {
        CAPTURE(static_cast<int>(end));
        auto held = std::make_shared<float>(0.0f);
        std::weak_ptr<float> watch = held;
        Sequence seq =
            Sequence::Create()
                .Append(Tween::To([held] { return *held; }, [held](float v) { *held = v; }, 1.0f, 0.5f)
                            .OnUpdate([held] {}))
                .AppendCallback([held] {})
                .OnComplete([held] {});
        Tween alone = Tween::To([held] { return *held; }, [held](float) {}, 1.0f, 0.5f).OnComplete([held] {});
        // From here only the closures keep the float alive, so a single one that is not released
        // fails the last check.
        held.reset();
        Frames(1);
        CHECK_FALSE(watch.expired());
        // In the RunOut pass neither branch applies, and the ten seconds in EndTween play out this
        // tween along with the sequence.
        if (end == End::Kill) alone.Kill();
        if (end == End::Complete) alone.Complete();
        Tween asTween = seq;
        EndTween(asTween, end, nullptr);
        CHECK(watch.expired());
    }
}
