/*
 * Checks when coroutine routines of a behaviour run, wait and stop. StartRoutine runs a routine up
 * to its first wait, and later frames resume it once that wait is over. Runner records progress in
 * its log and its tick counter, which the tests compare after advancing frames or time.
 */
#include <doctest/doctest.h>

#include "EngineFixture.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    Routine Timed(float seconds) {
        log.push_back("begin");
        co_await WaitForSeconds{seconds};
        log.push_back("after game wait");
    }
    Routine Real(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        log.push_back("after real wait");
    }
    Routine Inner() {
        log.push_back("inner");
        co_await NextFrame{};
        log.push_back("inner done");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer done");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("bad routine");
    }
    // Counts after the wait, so starting it adds nothing and each resumed frame adds one.
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
    int ticks = 0;
};

} // namespace

TEST_CASE_FIXTURE(
    testing::EngineFixture,
    "routines run to the first wait at once, game waits follow timeScale, realtime waits do not") {
    Runner* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->Timed(0.5f));
    r->StartRoutine(r->Real(0.5f));
    // Timed has already logged "begin" inside StartRoutine; Real logs nothing before its wait.
    CHECK(r->log == std::vector<std::string>{"begin"});

    // Game time stands still for one real second, so the realtime wait of 0.5 s ends and the game
    // wait makes no progress.
    Time::timeScale = 0;
    RunFor(1.0);
    CHECK(r->log == std::vector<std::string>{"begin", "after real wait"});

    Time::timeScale = 1;
    // 0.45 s of game time falls short of the 0.5 s wait; the further 0.1 s takes it past.
    RunFor(0.45);
    CHECK(r->log.size() == 2);
    RunFor(0.1);
    CHECK(r->log.back() == "after game wait");
}

TEST_CASE_FIXTURE(testing::EngineFixture, "a routine awaiting another resumes after it, in later frames") {
    Runner* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->Outer());
    CHECK(r->log == std::vector<std::string>{"inner"});
    Frames(1);
    // One frame finishes Inner and also resumes Outer, so the outer routine loses no extra frame.
    CHECK(r->log == std::vector<std::string>{"inner", "inner done", "outer done"});
}

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "routines end with their component and stop when the object is deactivated") {
    GameObject* a = GameObject::Create("a");
    Runner* r = a->AddComponent<Runner>();
    r->StartRoutine(r->Forever());
    Frames(3);
    CHECK(r->ticks == 3);

    SUBCASE("deactivation stops them for good") {
        a->SetActive(false);
        Frames(2);
        a->SetActive(true);
        Frames(2);
        CHECK(r->ticks == 3);
    }
    SUBCASE("disabling the component alone does not") {
        r->SetEnabled(false);
        Frames(2);
        // Three ticks from before plus two while disabled.
        CHECK(r->ticks == 5);
    }
    SUBCASE("a destroyed component never resumes") {
        Runner* other = GameObject::Create("b")->AddComponent<Runner>();
        other->StartRoutine(other->Forever());
        Destroy(a);
        Frames(4); // the routine's frame is freed with the component; ASan would catch a resume
        // The check reads the other runner, since r is destroyed by now. Its four ticks in four
        // frames show that removing one routine does not disturb another.
        CHECK(other->ticks == 4);
    }
    SUBCASE("StopAllRoutines") {
        r->StopAllRoutines();
        Frames(2);
        CHECK(r->ticks == 3);
    }
}

TEST_CASE_FIXTURE(testing::EngineFixture, "a throwing routine is logged and contained") {
    Runner* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->Throws());
    // Started after the throwing routine, so its two ticks show that the failure does not hold up
    // others.
    r->StartRoutine(r->Forever());
    LogCapture log;
    Frames(2);
    CHECK(log.Contains(LogLevel::Error, "[Runner] routine failed: bad routine"));
    CHECK(r->ticks == 2);
}

TEST_CASE_FIXTURE(testing::EngineFixture, "fixed steps consume 0.02 s of scaled time each") {
    class Stepper : public Behaviour {
    public:
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Stepper* s = GameObject::Create("s")->AddComponent<Stepper>();
    RunFor(1.0);
    // 1.0 / 0.02 gives 50 steps. At half speed another second adds 25, making 75, and at zero it
    // adds none.
    CHECK(s->steps == 50);
    Time::timeScale = 0.5f;
    RunFor(1.0);
    CHECK(s->steps == 75);
    Time::timeScale = 0;
    RunFor(1.0);
    CHECK(s->steps == 75);
}
