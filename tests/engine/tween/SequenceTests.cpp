/*
 * Exercises Sequence as a timeline: tweens, intervals and callbacks are placed while it is built,
 * and it starts to play with the next tween update. Tests build one, advance the clock with Frames
 * or RunFor, then look at two kinds of evidence: Box, which holds the last value written and the
 * number of writes, and a Journal of callback names in firing order. Building has to be over
 * before the first frame, since a playing sequence refuses additions. Handles are kept to stop a
 * sequence or to ask whether it is still active.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Transform.h"

using namespace engine;
using testing::Box;
using testing::LinearTo;

namespace {
using Journal = std::vector<std::string>;
// Holds the journal by reference and the line by value, so the journal has to outlive the sequence
// that carries the callback.
std::function<void()> Note(Journal& journal, std::string line) {
    return [&journal, line] { journal.push_back(line); };
}
} // namespace

TEST_CASE_FIXTURE(testing::TweenFixture,
                  "a zero-duration sequence fires on the next tween update, not while it is built") {
    struct Case {
        const char* name;
        std::function<void(Sequence&, Journal&, Box&)> build;
    };
    const Case cases[] = {
        {"append", [](Sequence& s, Journal& j, Box&) { s.AppendCallback(Note(j, "cb")); }},
        {"insert at 0", [](Sequence& s, Journal& j, Box&) { s.InsertCallback(0, Note(j, "cb")); }},
        {"after an empty interval",
         [](Sequence& s, Journal& j, Box&) { s.AppendInterval(0).AppendCallback(Note(j, "cb")); }},
        {"after an instant tween",
         [](Sequence& s, Journal& j, Box& box) {
             s.Append(LinearTo(box, 5.0f, 0.0f)).AppendCallback(Note(j, "cb"));
         }},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        Journal journal;
        Box box;
        Sequence seq = Sequence::Create();
        c.build(seq, journal, box);
        seq.OnComplete(Note(journal, "done"));
        // Nothing may run during building, otherwise callbacks could fire before OnComplete or
        // later steps are attached.
        CHECK(journal.empty());
        CHECK(box.writes == 0);
        CHECK(seq.IsActive());
        Frames(1);
        CHECK(journal == Journal{"cb", "done"});
        // Further frames must not fire the callbacks again, although every step of the sequence
        // lies at time 0.
        Frames(3);
        CHECK(journal == Journal{"cb", "done"});
        CHECK_FALSE(seq.IsActive());
        // Only the case with the instant tween writes to the box. The others leave it untouched
        // and have no value to check.
        if (box.writes) CHECK(box.value == 5.0f);
    }
}

TEST_CASE_FIXTURE(testing::TweenFixture,
                  "Append lays tweens end to end, Join starts with the previous one, Insert at its time") {
    // On the timeline a runs from 0 to 1, b from 1 to 2, joined from 1 to 1.5 and inserted from
    // 0.25 to 0.75, so the duration is the latest end, 2.
    Box a, b, joined, inserted;
    Sequence seq = Sequence::Create()
                       .Append(LinearTo(a, 1.0f, 1.0f))
                       .Append(LinearTo(b, 1.0f, 1.0f))
                       .Join(LinearTo(joined, 1.0f, 0.5f))
                       .Insert(0.25f, LinearTo(inserted, 1.0f, 0.5f));
    CHECK(seq.Duration() == 2.0f);
    RunFor(0.5);
    CHECK(a.value == doctest::Approx(0.5f).epsilon(1e-3));
    CHECK(inserted.value == doctest::Approx(0.5f).epsilon(1e-3));
    CHECK(b.writes == 0);
    CHECK(joined.writes == 0);
    // Now at 1.25: b is a quarter through its second, and joined is 0.25 into its 0.5, so halfway.
    RunFor(0.75);
    CHECK(a.value == 1.0f);
    CHECK(inserted.value == 1.0f);
    CHECK(b.value == doctest::Approx(0.25f).epsilon(1e-3));
    CHECK(joined.value == doctest::Approx(0.5f).epsilon(1e-3));
    RunFor(0.5);
    CHECK(joined.value == 1.0f);
    const int joinedWrites = joined.writes;
    // At 1.9 b still runs, so the sequence goes on updating while joined is already over.
    RunFor(0.15);
    CHECK(joined.writes == joinedWrites); // a finished tween is not written again
    RunFor(0.15);
    CHECK(b.value == 1.0f);
    CHECK_FALSE(seq.IsActive());
}

TEST_CASE_FIXTURE(testing::TweenFixture, "callbacks fire in time order at their times, intervals included") {
    std::vector<std::pair<std::string, float>> fired;
    // Records the game time at which each callback fires, so both the order and the moment can be
    // checked.
    auto at = [&](std::string name) { return [&fired, name] { fired.emplace_back(name, Time::time); }; };
    Sequence::Create()
        .AppendCallback(at("a"))
        .AppendInterval(0.5f)
        .AppendCallback(at("b"))
        .InsertCallback(0.25f, at("c"))
        .PrependInterval(0.5f)
        .OnComplete(at("done"));
    RunFor(2.0);
    REQUIRE(fired.size() == 4);
    // The prepended half second moves everything placed before it: a from 0 to 0.5, c from 0.25 to
    // 0.75 and b from 0.5 to 1. The small allowance below absorbs rounding in the summed frame
    // times.
    const std::pair<const char*, float> expected[] = {{"a", 0.5f}, {"c", 0.75f}, {"b", 1.0f}, {"done", 1.0f}};
    for (int i = 0; i < 4; ++i) {
        CHECK(fired[i].first == expected[i].first);
        // Fired in the first frame that reaches the time.
        CHECK(fired[i].second >= expected[i].second - 1e-4f);
        CHECK(fired[i].second < expected[i].second + 1.0f / 60.0f);
    }
}

TEST_CASE_FIXTURE(testing::TweenFixture, "Complete runs the pending callbacks once, Kill runs none") {
    struct Case {
        const char* name;
        std::function<void(Sequence&)> stop;
        Journal expected;
        float value;
    };
    // Each case is stopped at 1 second of 2, when a and b have fired and the box is at 0.5.
    // Complete(false) still moves the box to its end value but skips the callbacks, while a plain
    // Kill leaves it where it is.
    const Case cases[] = {
        {"Complete", [](Sequence& s) { s.Complete(); }, {"a", "b", "inner", "c", "done"}, 1.0f},
        {"Kill(true)", [](Sequence& s) { s.Kill(true); }, {"a", "b", "inner", "c", "done"}, 1.0f},
        {"Complete(false)", [](Sequence& s) { s.Complete(false); }, {"a", "b"}, 1.0f},
        {"Kill", [](Sequence& s) { s.Kill(); }, {"a", "b"}, 0.5f},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        Journal journal;
        Box box;
        Tween inner = LinearTo(box, 1.0f, 2.0f).OnComplete(Note(journal, "inner"));
        Sequence seq = Sequence::Create()
                           .AppendCallback(Note(journal, "a"))
                           .Append(inner)
                           .InsertCallback(0.5f, Note(journal, "b"))
                           .AppendCallback(Note(journal, "c"))
                           .OnComplete(Note(journal, "done"));
        RunFor(1.0);
        CHECK(journal == Journal{"a", "b"});
        c.stop(seq);
        CHECK(journal == c.expected);
        CHECK(box.value == doctest::Approx(c.value).epsilon(1e-3));
        CHECK_FALSE(seq.IsActive());
        CHECK_FALSE(inner.IsActive());
        // The handle is stale by now. Completing through it again, or letting time pass, must add
        // nothing to the journal.
        seq.Complete();
        RunFor(2.0);
        CHECK(journal == c.expected);
    }
}

TEST_CASE_FIXTURE(testing::TweenFixture,
                  "Complete reaches into nested sequences and across loops exactly once") {
    Journal journal;
    Sequence inner = Sequence::Create().AppendInterval(1).AppendCallback(Note(journal, "inner"));
    Sequence outer = Sequence::Create()
                         .Append(inner)
                         .AppendCallback(Note(journal, "outer"))
                         .SetLoops(3)
                         .OnComplete(Note(journal, "done"));
    // Half a second into the first of three loops. Completing runs the callbacks still pending in
    // this loop once and does not replay them for the two loops left.
    RunFor(0.5);
    outer.Complete();
    CHECK(journal == Journal{"inner", "outer", "done"});
}

TEST_CASE_FIXTURE(testing::TweenFixture, "nested tweens keep their own eases") {
    Box linear, quad, back;
    Sequence::Create()
        .Append(LinearTo(linear, 1.0f, 1.0f))
        .Join(LinearTo(quad, 1.0f, 1.0f).SetEase(Ease::InQuad))
        .Join(LinearTo(back, 1.0f, 1.0f).SetEase(Ease::OutBack));
    RunFor(0.5);
    CHECK(linear.value == doctest::Approx(0.5f).epsilon(1e-3));
    CHECK(quad.value == doctest::Approx(0.25f).epsilon(1e-3));
    // Compared with Evaluate itself instead of a fixed number, so the test does not depend on the
    // size of the default overshoot.
    CHECK(back.value == doctest::Approx(Easing::Evaluate(Ease::OutBack, 0.5f)).epsilon(1e-3));
}

TEST_CASE_FIXTURE(testing::TweenFixture, "sequence loops replay their tweens and callbacks") {
    struct Case {
        LoopType type;
        int loops;
        double probe;
        float expected;
        int midCallbacks;
    };
    // One loop lasts 1 second. At 1.25 a restarted loop is at 0.25 and a Yoyo loop on its way back
    // is at 0.75; at 2.25 the third Yoyo loop runs forward again, at 0.25. The callback at the
    // middle fires once in each loop, backward ones included.
    const Case cases[] = {
        {LoopType::Restart, 3, 1.25, 0.25f, 3},
        {LoopType::Yoyo, 2, 1.25, 0.75f, 2},
        {LoopType::Yoyo, 3, 2.25, 0.25f, 3},
    };
    for (const Case& c : cases) {
        CAPTURE(static_cast<int>(c.type));
        CAPTURE(c.loops);
        // Clears what the previous case left, so each case starts from an empty set of tweens.
        Tweens::Reset();
        Box box;
        int mid = 0, completed = 0;
        Sequence seq = Sequence::Create()
                           .Append(LinearTo(box, 1.0f, 1.0f))
                           .InsertCallback(0.5f, [&] { ++mid; })
                           .SetLoops(c.loops, c.type)
                           .OnComplete([&] { ++completed; });
        RunFor(c.probe);
        CHECK(box.value == doctest::Approx(c.expected).epsilon(1e-3));
        // Runs on to half a second past the last loop, counted from the start of the sequence.
        RunFor(c.loops + 0.5 - c.probe);
        CHECK(mid == c.midCallbacks);
        CHECK(completed == 1);
        CHECK_FALSE(seq.IsActive());
        // An even number of Yoyo loops ends on a backward one and leaves the box at 0; an odd
        // number ends at 1.
        const bool endsBackward = c.type == LoopType::Yoyo && c.loops % 2 == 0;
        CHECK(box.value == (endsBackward ? 0.0f : 1.0f));
    }
}

TEST_CASE_FIXTURE(testing::TweenFixture,
                  "a nested tween whose target dies drops out, a sequence whose target dies stops") {
    GameObject* go = GameObject::Create("mover");
    Box box;
    int completed = 0;
    Sequence::Create()
        .Append(Tween::Move(go->transform(), {0, 3, 0}, 1.0f))
        .Join(LinearTo(box, 1.0f, 1.0f))
        .OnComplete([&] { ++completed; });
    GameObject* owner = GameObject::Create("owner");
    Box ownedBox;
    // Here the target belongs to the sequence, not to a tween in it, so its death has to end the
    // whole sequence without calling OnComplete.
    Sequence owned =
        Sequence::Create().Append(LinearTo(ownedBox, 1.0f, 1.0f)).SetTarget(owner).OnComplete([&] {
            ++completed;
        });
    engine::LogCapture log;
    RunFor(0.25);
    Runtime::DestroyImmediate(go);
    Runtime::DestroyImmediate(owner);
    RunFor(1.0);
    CHECK(box.value == 1.0f);
    CHECK(completed == 1); // only the sequence that kept its target
    CHECK_FALSE(owned.IsActive());
    CHECK(ownedBox.value < 0.5f);
    // A target that dies is an ordinary event, so neither case may leave a line in the log.
    CHECK(log.Lines().empty());
}

// doctest runs the body once for each SUBCASE, so every mistake gets its own capture and box, and
// the check for a warning at the end applies to each of them.
TEST_CASE_FIXTURE(testing::TweenFixture, "building mistakes are refused with a warning and change nothing") {
    engine::LogCapture log;
    Box box;
    SUBCASE("a tween that already plays") {
        Tween playing = LinearTo(box, 1.0f, 1.0f);
        Frames(1);
        Sequence seq = Sequence::Create().Append(playing);
        CHECK(seq.Duration() == 0.0f);
        CHECK(playing.IsPlaying());
    }
    SUBCASE("a tween in two sequences") {
        Tween t = LinearTo(box, 1.0f, 1.0f);
        Sequence first = Sequence::Create().Append(t);
        Sequence second = Sequence::Create().Append(t);
        CHECK(first.Duration() == 1.0f);
        CHECK(second.Duration() == 0.0f);
    }
    SUBCASE("a sequence that already plays") {
        Sequence seq = Sequence::Create().AppendInterval(1);
        Frames(1);
        seq.Append(LinearTo(box, 1.0f, 1.0f)).AppendInterval(1);
        CHECK(seq.Duration() == 1.0f);
    }
    SUBCASE("a sequence inside itself") {
        Sequence outer = Sequence::Create().AppendInterval(1);
        Sequence inner = Sequence::Create().AppendInterval(1);
        outer.Append(inner);
        // outer already holds inner, so this would close a circle. It is refused like the direct
        // case on the next line, and the duration stays at 1 + 1 = 2.
        inner.Append(outer);
        outer.Append(outer);
        CHECK(outer.Duration() == 2.0f);
    }
    CHECK(log.Contains(LogLevel::Warning, "[Sequence]"));
}

TEST_CASE_FIXTURE(testing::TweenFixture, "tweens inside a sequence follow it and cannot be steered alone") {
    Box box;
    Tween inner = LinearTo(box, 1.0f, 1.0f).SetLoops(-1);
    engine::LogCapture log;
    Sequence seq = Sequence::Create().Append(inner);
    CHECK(seq.Duration() == 1.0f); // endless loops play once inside a sequence
    inner.Kill();
    inner.Pause();
    inner.SetDelay(1);
    // One warning comes from appending an endless tween, and one each from Kill, Pause and
    // SetDelay.
    CHECK(log.Count(LogLevel::Warning) == 4);
    CHECK(inner.IsActive());
    seq.Pause();
    // The nested tween has no pause of its own: it reports the state of the sequence that owns it.
    CHECK_FALSE(inner.IsPlaying());
    RunFor(0.5);
    CHECK(box.writes == 0);
    seq.Play();
    RunFor(1.1);
    CHECK(box.value == 1.0f);
    CHECK_FALSE(inner.IsActive());
}
