/*
 * Covers what callbacks may do to the tween system while it is updating: create, kill, complete,
 * replace themselves or throw. Each test lets a callback act in the middle of a pass and then
 * checks which other tweens were still written in that pass and in the next. The order of creation
 * matters, because tweens are updated in that order. Handles used inside callbacks are declared
 * first and assigned later, so that the lambdas can capture them by reference.
 */
#include <doctest/doctest.h>

#include <stdexcept>
#include <vector>

#include "TweenFixture.h"

using namespace engine;
using testing::Box;
using testing::LinearTo;

TEST_CASE_FIXTURE(testing::TweenFixture, "callbacks may create and kill tweens during the update") {
    Box a, b, made;
    Tween later, created;
    int frame = 0;
    Tween first = LinearTo(a, 1.0f, 1.0f).OnUpdate([&] {
        // Acts in the third frame only, when both tweens are already running.
        if (++frame != 3) return;
        later.Kill();
        created = LinearTo(made, 1.0f, 1.0f);
    });
    later = LinearTo(b, 1.0f, 1.0f); // updated after `first` in each pass
    // Enough other tweens that the pool's storage has to grow while the update runs.
    std::vector<Box> crowd(64);
    std::vector<Tween> crowdTweens;
    first.OnComplete([&] {
        for (Box& box : crowd)
            crowdTweens.push_back(LinearTo(box, 1.0f, 0.5f));
    });
    Frames(2);
    const int writesBefore = b.writes;
    Frames(1);
    CHECK(b.writes == writesBefore); // killed before its turn in the same pass
    CHECK_FALSE(later.IsActive());
    CHECK(created.IsActive());
    CHECK(made.writes == 0); // starts with the next pass
    Frames(1);
    // One frame of 1/60 second into a tween of 1 second, which shows that it did not catch up on
    // the pass in which it was created.
    CHECK(made.value == doctest::Approx(1.0f / 60).epsilon(1e-3));
    RunFor(1.0);
    CHECK_FALSE(first.IsActive());
    CHECK(crowdTweens.size() == crowd.size());
    RunFor(0.6);
    for (const Box& box : crowd)
        CHECK(box.value == 1.0f);
    // The tween made in the third frame has ended too by now, so nothing may be left in the pool.
    CHECK(Tweens::ActiveCount() == 0);
}

TEST_CASE_FIXTURE(testing::TweenFixture, "a sequence stopped by its own callback stops at once") {
    std::vector<std::string> journal;
    Sequence seq;
    SUBCASE("Kill") {
        seq = Sequence::Create()
                  .InsertCallback(0.5f,
                                  [&] {
                                      journal.push_back("a");
                                      seq.Kill();
                                  })
                  .InsertCallback(0.5f, [&] { journal.push_back("b"); })
                  .AppendInterval(1)
                  .AppendCallback([&] { journal.push_back("end"); })
                  .OnComplete([&] { journal.push_back("done"); });
        RunFor(2.0);
        // Both callbacks are due at 0.5, yet b is dropped: Kill takes effect between two callbacks
        // of the same moment.
        CHECK(journal == std::vector<std::string>{"a"});
    }
    SUBCASE("Complete") {
        // Completing from inside finishes the pass in progress, then the rest runs once.
        seq = Sequence::Create()
                  .InsertCallback(0.5f,
                                  [&] {
                                      journal.push_back("a");
                                      seq.Complete();
                                  })
                  .InsertCallback(0.5f, [&] { journal.push_back("b"); })
                  .AppendInterval(1)
                  .AppendCallback([&] { journal.push_back("end"); })
                  .OnComplete([&] { journal.push_back("done"); });
        RunFor(0.6);
        // The interval alone lasts 1 second, so "end" can be in the journal after 0.6 seconds only
        // because Complete ran it.
        CHECK(journal == std::vector<std::string>{"a", "b", "end", "done"});
        RunFor(2.0);
        CHECK(journal.size() == 4);
    }
    CHECK_FALSE(seq.IsActive());
}

TEST_CASE_FIXTURE(testing::TweenFixture,
                  "KillAll from a callback stops everything, and tweens work again afterwards") {
    Box a, b, c;
    LinearTo(a, 1.0f, 1.0f).OnUpdate([] { Tweens::KillAll(); });
    Tween other = LinearTo(b, 1.0f, 1.0f);
    Sequence seq = Sequence::Create().Append(LinearTo(c, 1.0f, 1.0f));
    Frames(1);
    // The first tween stops everything during its own turn, so the one after it is not written
    // even once.
    CHECK(b.writes == 0);
    CHECK_FALSE(other.IsActive());
    CHECK_FALSE(seq.IsActive());
    CHECK(Tweens::ActiveCount() == 0);
    LinearTo(b, 1.0f, 0.5f);
    RunFor(0.6);
    CHECK(b.value == 1.0f);
}

TEST_CASE_FIXTURE(testing::TweenFixture, "a failing callback or setter is logged and contained") {
    engine::LogCapture log;
    Box box, sibling;
    int completed = 0, after = 0;
    LinearTo(box, 1.0f, 0.5f).OnComplete([] { throw std::runtime_error("boom"); });
    LinearTo(sibling, 1.0f, 0.5f).OnComplete([&] { ++completed; });
    // Throws something that is not a std::exception, so there is no message to log. The sequence
    // still has to go on to its second callback.
    Sequence::Create().AppendCallback([] { throw 42; }).AppendCallback([&] { ++after; });
    Tween broken =
        Tween::To([] { return 0.0f; }, [](float) { throw std::logic_error("bad setter"); }, 1.0f, 1.0f);
    RunFor(0.6);
    CHECK(log.Contains(LogLevel::Error, "[Tween] callback failed: boom"));
    CHECK(log.Contains(LogLevel::Error, "[Tween] sequence callback failed with an unknown exception"));
    CHECK(log.Contains(LogLevel::Error, "bad setter"));
    CHECK(box.value == 1.0f);
    CHECK(completed == 1);
    CHECK(after == 1);
    // Its duration is 1 second, so after 0.6 it would still be active if the exception had not
    // ended it.
    CHECK_FALSE(broken.IsActive()); // a setter that throws cannot go on
    // One for each failure: the setter is reported once and not again in every later frame.
    CHECK(log.Count(LogLevel::Error) == 3);
}

TEST_CASE_FIXTURE(testing::TweenFixture, "a callback may replace or clear itself while it runs") {
    Box box;
    int first = 0, second = 0;
    Tween tween = LinearTo(box, 1.0f, 1.0f);
    tween.OnUpdate([&] {
        ++first;
        tween.OnUpdate([&] {
            ++second;
            if (second == 2) tween.OnUpdate(nullptr);
        });
    });
    // Frame 1 runs the first callback, which installs the second; frames 2 and 3 run that one, and
    // it clears itself; frames 4 and 5 find no callback to run.
    Frames(5);
    CHECK(first == 1);
    CHECK(second == 2);
}
