/*
 * Plays tweens on simulated frames and compares what their setters wrote with values worked out by
 * hand. A test builds a tween on a local value or a transform, lets RunFor advance the clock, then
 * reads the value midway or after the end. Midway checks allow a small tolerance, while several
 * finished tweens must match exactly, so those runs go a little past the duration. The closures
 * refer to locals, so a test that loops over cases has to end or reset its tweens before frames
 * run in the next pass.
 */
#include <doctest/doctest.h>

#include "TweenFixture.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"

using namespace engine;
using testing::Box;
using testing::LinearTo;

TEST_CASE_FIXTURE(testing::TweenFixture, "a new tween eases OutQuad and lands exactly on its end value") {
    Box box{0.1f};
    int completed = 0;
    Tween tween =
        Tween::To([&] { return box.value; }, [&](float v) { box.value = v; }, 0.7f, 1.0f).OnComplete([&] {
            ++completed;
        });
    CHECK(box.value == 0.1f); // nothing moves before the first tween update
    RunFor(0.5);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so the value is 0.1 + 0.6 * 0.75 = 0.55.
    CHECK(box.value == doctest::Approx(0.1f + 0.6f * 0.75f).epsilon(1e-3));
    CHECK(tween.IsActive());
    RunFor(0.6);
    // Compared without tolerance: the end value itself has to be written, not a sum of start and
    // distance that may be off by a rounding error.
    CHECK(box.value == 0.7f);
    CHECK(completed == 1);
    CHECK_FALSE(tween.IsActive());
    CHECK(Tweens::ActiveCount() == 0);
}

TEST_CASE_FIXTURE(testing::TweenFixture,
                  "vectors, colours and rotations tween component-wise and end exactly") {
    // The start values are read through the getters, and each end value moves its components by
    // different amounts or directions where the type allows it, so swapped components would show.
    Vector2 v2{1, 1};
    Vector3 v3{0, 0, 0};
    Color color = Color::Black();
    Quaternion rotation = Quaternion::Identity();
    const Quaternion endRotation = Quaternion::Euler(0, 90, 0);
    Tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{3, -1}, 1.0f).SetEase(Ease::Linear);
    Tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{2, 4, -6}, 1.0f).SetEase(Ease::Linear);
    Tween::To([&] { return color; }, [&](Color c) { color = c; }, Color::White().WithAlpha(0), 1.0f)
        .SetEase(Ease::Linear);
    Tween::To([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, endRotation, 1.0f)
        .SetEase(Ease::Linear);
    RunFor(0.5);
    CHECK(Approximately(v2, Vector2{2, 0}, 1e-3f));
    CHECK(Approximately(v3, Vector3{1, 2, -3}, 1e-3f));
    // Black is opaque and the end is white with alpha 0, so alpha falls from 1 to 0.5 while the
    // other channels rise from 0 to 0.5.
    CHECK(Approximately(color, Color{0.5f, 0.5f, 0.5f, 0.5f}, 1e-3f));
    CHECK(Approximately(rotation, Quaternion::Euler(0, 45, 0), 1e-3f));
    RunFor(0.6);
    CHECK(v2 == Vector2{3, -1});
    CHECK(v3 == Vector3{2, 4, -6});
    CHECK(color == Color::White().WithAlpha(0));
    CHECK(rotation == endRotation);
}

TEST_CASE_FIXTURE(testing::TweenFixture, "OutBack overshoots its end in the middle and ends exactly on it") {
    Box box;
    // Gathers the peak over all updates, because the overshoot is gone again by the time the tween
    // has ended.
    float highest = 0;
    Tween::To([&] { return box.value; }, [&](float v) { box.value = v; }, 2.0f, 1.0f)
        .SetEase(Ease::OutBack)
        .OnUpdate([&] { highest = std::max(highest, box.value); });
    RunFor(0.5);
    CHECK(box.value > 2.0f);
    RunFor(0.6);
    // OutBack peaks about a tenth of the distance beyond the end, and a tenth of 2 is 0.2.
    CHECK(highest == doctest::Approx(2.2).epsilon(0.01));
    CHECK(box.value == 2.0f);
}

TEST_CASE_FIXTURE(testing::TweenFixture, "a designer curve eases a tween until a named ease replaces it, and "
                                         "a recycled tween eases OutQuad again") {
    // Half the way in the first tenth, then still until the end: far from any named ease.
    const AnimationCurve curve({{0, 0, 0, 5}, {0.1f, 0.5f, 0, 0}, {1, 0.5f, 0, 0}});
    Box box;
    Tween::To([&] { return box.value; }, [&](float v) { box.value = v; }, 2.0f, 1.0f).SetEase(curve);
    RunFor(0.5);
    // The curve stands at 0.5 from the first tenth on, and half of the distance of 2 is 1.
    CHECK(box.value == doctest::Approx(1.0f).epsilon(1e-3));
    RunFor(0.6);
    CHECK(box.value == 2.0f); // pinned at the end, whatever the last key says

    SUBCASE("a named ease set afterwards wins") {
        Box other;
        Tween::To([&] { return other.value; }, [&](float v) { other.value = v; }, 1.0f, 1.0f)
            .SetEase(curve)
            .SetEase(Ease::Linear);
        RunFor(0.5);
        CHECK(other.value == doctest::Approx(0.5f).epsilon(1e-3));
    }
    // A leftover curve would give 0.5 at half time, where OutQuad gives 0.75. The tween above
    // ended after 1.1 seconds, so its core is free to be used again.
    SUBCASE("the next tween of the pool does not inherit the curve") {
        Box other;
        Tween::To([&] { return other.value; }, [&](float v) { other.value = v; }, 1.0f, 1.0f);
        RunFor(0.5);
        CHECK(other.value == doctest::Approx(0.75f).epsilon(1e-3));
    }
}

TEST_CASE_FIXTURE(testing::TweenFixture, "a delayed tween waits, then starts from the value it finds") {
    Box box;
    LinearTo(box, 1.0f, 1.0f).SetDelay(0.5f);
    RunFor(0.25);
    CHECK(box.writes == 0);
    box.value = 0.5f; // moved by someone else before the tween begins
    // One second has passed in all, of which 0.5 was delay. Half of the way from the 0.5 found at
    // the start to 1 is 0.75; a start value read at creation would give 0.5.
    RunFor(0.75);
    CHECK(box.value == doctest::Approx(0.75f).epsilon(1e-3));
}

TEST_CASE_FIXTURE(testing::TweenFixture, "loops restart or go back and forth, and end on the right side") {
    struct Case {
        int loops;
        LoopType type;
        double at;
        float expected;
        bool active;
    };
    // In a Yoyo tween the odd loops, counted from 0, run backwards: at 11.25 loop 11 is a quarter
    // done, so the value is 1 - 0.25 = 0.75. Two Yoyo loops therefore end on the start value and
    // three on the end value. A count of -1 never ends.
    const Case cases[] = {
        {2, LoopType::Restart, 1.25, 0.25f, true},   {2, LoopType::Yoyo, 1.25, 0.75f, true},
        {2, LoopType::Restart, 2.5, 1.0f, false},    {2, LoopType::Yoyo, 2.5, 0.0f, false},
        {3, LoopType::Yoyo, 3.5, 1.0f, false},       {-1, LoopType::Yoyo, 11.25, 0.75f, true},
        {-1, LoopType::Restart, 10.25, 0.25f, true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.loops);
        CAPTURE(static_cast<int>(c.type));
        CAPTURE(c.at);
        // Endless tweens of an earlier case would otherwise go on writing to a Box that no longer
        // exists.
        Tweens::Reset();
        Box box;
        int completed = 0;
        Tween tween = LinearTo(box, 1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        RunFor(c.at);
        CHECK(box.value == doctest::Approx(c.expected).epsilon(1e-3));
        CHECK(tween.IsActive() == c.active);
        // Completion is reported once for the whole tween, not once per loop.
        CHECK(completed == (c.active ? 0 : 1));
        if (!c.active) CHECK(box.value == c.expected); // exactly
    }
}

TEST_CASE_FIXTURE(testing::TweenFixture, "scaled tweens follow timeScale, unscaled ones keep real time") {
    for (float scale : {0.0f, 0.5f, 2.0f}) {
        CAPTURE(scale);
        // The ten-second tweens of the previous pass are still running and refer to its boxes, so
        // they have to go before the next frame.
        Tweens::Reset();
        Time::timeScale = scale;
        Box scaled, unscaled;
        // Ten units in ten seconds make the value equal to the seconds played, so half a real
        // second at scale 2 reads as 1.
        LinearTo(scaled, 10.0f, 10.0f);
        LinearTo(unscaled, 10.0f, 10.0f).SetUpdate(true);
        RunFor(0.5);
        CHECK(scaled.value == doctest::Approx(0.5f * scale).epsilon(1e-3));
        CHECK(unscaled.value == doctest::Approx(0.5f).epsilon(1e-3));
    }
}

TEST_CASE_FIXTURE(testing::TweenFixture,
                  "Pause holds a tween, Play resumes it, and Elapsed counts played time only") {
    Box box;
    Tween tween = LinearTo(box, 3.0f, 1.0f).SetLoops(3).SetDelay(0.5f);
    // The total counts all three loops but not the delay. With false it is the length of one loop.
    CHECK(tween.Duration() == 3.0f);
    CHECK(tween.Duration(false) == 1.0f);
    RunFor(1.0);
    // Half of the second went into the delay, which does not count as played time.
    CHECK(tween.Elapsed() == doctest::Approx(0.5).epsilon(1e-3));
    tween.Pause();
    CHECK_FALSE(tween.IsPlaying());
    const float held = box.value;
    RunFor(1.0);
    CHECK(box.value == held);
    tween.Play();
    CHECK(tween.IsPlaying());
    RunFor(1.0);
    // The paused second adds nothing: 0.5 before the pause and 1 after it make 1.5, which is
    // halfway through the second loop.
    CHECK(tween.Elapsed() == doctest::Approx(1.5).epsilon(1e-3));
    CHECK(tween.Elapsed(false) == doctest::Approx(0.5).epsilon(1e-3));
}

TEST_CASE_FIXTURE(testing::TweenFixture,
                  "Kill runs no callbacks, Kill(true) and Complete jump to the end and run them once") {
    struct Case {
        const char* name;
        std::function<void(Tween&)> stop;
        float expected;
        int completions;
    };
    // The columns after the call are the value left in the box and the number of OnComplete calls.
    // Complete(false) still jumps to the end value but keeps the callback from running.
    const Case cases[] = {
        {"Kill", [](Tween& t) { t.Kill(); }, 0.5f, 0},
        {"Kill(true)", [](Tween& t) { t.Kill(true); }, 1.0f, 1},
        {"Complete", [](Tween& t) { t.Complete(); }, 1.0f, 1},
        {"Complete(false)", [](Tween& t) { t.Complete(false); }, 1.0f, 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        Box box;
        int completions = 0, updates = 0;
        Tween tween =
            LinearTo(box, 1.0f, 1.0f).OnComplete([&] { ++completions; }).OnUpdate([&] { ++updates; });
        RunFor(0.5);
        c.stop(tween);
        CHECK(box.value == doctest::Approx(c.expected).epsilon(1e-3));
        CHECK_FALSE(tween.IsActive());
        // Read after the stop, so an update made by the stop itself is accepted and only later
        // ones fail.
        const int updatesAtStop = updates;
        // In the plain Kill case this would move the box to its end and count a completion if the
        // handle still reached the tween.
        tween.Complete(); // a second stop does nothing
        RunFor(0.2);
        CHECK(completions == c.completions);
        CHECK(updates == updatesAtStop);
    }
}

TEST_CASE_FIXTURE(testing::TweenFixture, "a handle never reaches a tween that reuses its slot") {
    Box a, b;
    Tween first = LinearTo(a, 1.0f, 1.0f);
    first.Kill();
    Tween second = LinearTo(b, 1.0f, 1.0f);
    CHECK_FALSE(first.IsActive());
    // The first handle is stale by now. If one of these calls got through, the second tween would
    // be inactive, at its end or paused.
    first.Kill();
    first.Complete();
    first.SetEase(Ease::InQuad).Pause();
    CHECK(second.IsActive());
    CHECK(second.IsPlaying());
    CHECK_FALSE(Tween().IsActive());
    Tween().Kill(); // a default handle is inert
    RunFor(0.5);
    // A SetEase that reached the second tween would give 0.25 here, as InQuad squares the half.
    CHECK(b.value == doctest::Approx(0.5f).epsilon(1e-3));
    CHECK(a.writes == 0);
}

TEST_CASE_FIXTURE(testing::TweenFixture, "Tweens::Kill stops only the tweens bound to that target") {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Box boxA1, boxA2, boxB, freeBox;
    int completed = 0;
    // Only this one of the two tweens on the first target has a completion callback, so completing
    // both counts 1 while Kill returns 2.
    Tween a1 = LinearTo(boxA1, 1.0f, 1.0f).SetTarget(a).OnComplete([&] { ++completed; });
    Tween a2 = LinearTo(boxA2, 1.0f, 1.0f).SetTarget(a);
    Tween onB = LinearTo(boxB, 1.0f, 1.0f).SetTarget(b);
    Tween free = LinearTo(freeBox, 1.0f, 1.0f);
    RunFor(0.5);
    CHECK(Tweens::IsTweening(a));
    SUBCASE("kill") {
        CHECK(Tweens::Kill(a) == 2);
        CHECK(completed == 0);
        CHECK(boxA1.value == doctest::Approx(0.5f).epsilon(1e-3));
    }
    SUBCASE("kill and complete") {
        CHECK(Tweens::Kill(a, true) == 2);
        CHECK(completed == 1);
        CHECK(boxA1.value == 1.0f);
        CHECK(boxA2.value == 1.0f);
    }
    // Runs after either subcase, since doctest repeats the whole test body for each of them.
    CHECK_FALSE(a1.IsActive());
    CHECK_FALSE(a2.IsActive());
    CHECK_FALSE(Tweens::IsTweening(a));
    CHECK(onB.IsActive());
    CHECK(free.IsActive());
    CHECK(Tweens::Kill(nullptr) == 0); // no target is not "every untargeted tween"
    // The tween on the other target and the one without a target are what is left.
    CHECK(Tweens::KillAll() == 2);
    CHECK(Tweens::ActiveCount() == 0);
}

TEST_CASE_FIXTURE(testing::TweenFixture, "transform builders move, scale and turn their transform") {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* child = GameObject::Create("child", parent->transform());
    Transform* t = child->transform();

    SUBCASE("world and local moves") {
        Tween::Move(t, {10, 4, 0}, 1.0f).SetEase(Ease::Linear);
        RunFor(1.1);
        // The target is in world space. With the parent at x = 10 the child ends at (0, 4, 0)
        // locally, which is where the local move below starts.
        CHECK(t->position() == Vector3{10, 4, 0});
        Tween::LocalMove(t, {0, 0, 2}, 1.0f).SetEase(Ease::Linear);
        RunFor(0.5);
        // Halfway from (0, 4, 0) to (0, 0, 2).
        CHECK(Approximately(t->localPosition(), {0, 2, 1}, 1e-3f));
    }
    SUBCASE("scale") {
        Tween::Scale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
        RunFor(0.5);
        CHECK(Approximately(t->localScale(), {2, 2, 2}, 1e-3f));
    }
    SUBCASE("rotation takes the short way round") {
        t->SetLocalEulerAngles({0, 350, 0});
        Tween::LocalRotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
        RunFor(0.5);
        // From 350 to 10 degrees the short way is 20 degrees through 0, so half time is the
        // identity. The long way would be at 180.
        CHECK(Approximately(t->localRotation(), Quaternion::Identity(), 1e-3f));
    }
    SUBCASE("rotation beyond 360 spins the whole way") {
        Tween::LocalRotate(t, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
        RunFor(0.25);
        // A quarter of 720 degrees is 180. Taken as a plain rotation, 720 degrees equals no turn
        // at all and the transform would stand still.
        CHECK(Approximately(t->localRotation(), Quaternion::Euler(0, 180, 0), 1e-3f));
    }
    // Each subcase leaves its last tween unfinished, so the transform still counts as tweening
    // without a SetTarget call here.
    CHECK(Tweens::IsTweening(t));
    CHECK_FALSE(Tween::Move(nullptr, {}, 1.0f).IsActive());
}

TEST_CASE_FIXTURE(testing::TweenFixture, "a tween whose target is destroyed stops silently") {
    for (bool immediate : {true, false}) {
        CAPTURE(immediate);
        Tweens::Reset();
        GameObject* go = GameObject::Create("mover");
        Transform* t = go->transform();
        int updates = 0, completed = 0;
        Tween move =
            Tween::Move(t, {0, 5, 0}, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completed; });
        // A setter that writes through a raw pointer: it must never run once the object is gone.
        Tween raw = Tween::To([t] { return t->position().x; },
                              [t](float x) {
                                  t->SetPosition({x, 0, 0});
                              },
                              3.0f, 1.0f)
                        .SetTarget(go);
        RunFor(0.25);
        engine::LogCapture log;
        if (immediate)
            Runtime::DestroyImmediate(go);
        else
            Runtime::Destroy(go);
        // Runtime::Destroy may leave the object in place until the frame runs, so updates are
        // counted only after it.
        Frames(1);
        const int updatesAfter = updates;
        // Longer than the 0.75 seconds that were left, so a surviving tween would have completed
        // by now.
        RunFor(1.0);
        CHECK(updates == updatesAfter);
        CHECK(completed == 0);
        CHECK_FALSE(move.IsActive());
        CHECK_FALSE(raw.IsActive());
        CHECK(log.Lines().empty());
    }
}

TEST_CASE_FIXTURE(testing::TweenFixture,
                  "leaving a scene kills the tweens of its objects and keeps free-standing ones") {
    GameObject* go = GameObject::Create("mover");
    Box free;
    Tween onObject = Tween::Move(go->transform(), {1, 0, 0}, 1.0f);
    Tween freeTween = LinearTo(free, 1.0f, 1.0f);
    Runtime::DestroyImmediate(go);
    // Called directly and without a frame, so the tween on the destroyed object has to be ended
    // here and not by a later update.
    system.SceneUnloaded();
    CHECK_FALSE(onObject.IsActive());
    CHECK(freeTween.IsActive());
    // A full reset, unlike a scene change, also ends tweens that have no target.
    Runtime::Reset();
    CHECK_FALSE(freeTween.IsActive());
}
