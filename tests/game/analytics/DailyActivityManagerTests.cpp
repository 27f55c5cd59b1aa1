/*
 * Checks how the game counts days played in a row, on a frozen clock and saves in memory. Most
 * tests go through RunOn, which plays one run on a chosen day and returns what was announced, so a
 * series of calls acts out a player's history. Each run depends on the last session and the streak
 * saved by the one before. The remaining tests cover the stored date format and the timing of the
 * announcement in a scene.
 */
#include <doctest/doctest.h>

#include <climits>
#include <ctime>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/WallClock.h"
#include "game/save/SaveFixture.h"
#include "src/analytics/DailyActivityManager.h"
#include "src/core/events/DailyActivityDetected.h"
#include "src/core/save/Prefs.h"

using engine::LocalDateTime;
using engine::WallClock;

namespace {

struct Day {
    bool first;
    int streak;
    bool operator==(const Day&) const = default;
};

struct DailyFixture : testing::EngineFixture, testing::SaveFixture {
    static inline std::vector<Day> heard;
    DailyFixture() {
        heard.clear();
        // The manager remembers across objects that it has already announced the day. Clearing
        // that here and in the destructor keeps one test's run from silencing the next.
        DailyActivityManager::ForgetRun();
        DailyActivityDetected::AddListener<&DailyFixture::Heard>();
        // Noon local time of a fixed day, so that whole-day offsets never cross a date twice.
        std::tm noon{};
        noon.tm_year = 2024 - 1900;
        // Months count from 0, so this is 30 March 2024. Day 1 is the 31st and day 2 is 1 April,
        // which takes the streak over the end of a month.
        noon.tm_mon = 2;
        noon.tm_mday = 30;
        noon.tm_hour = 12;
        // A negative value leaves it to mktime to work out whether daylight saving time applies on
        // that date.
        noon.tm_isdst = -1;
        WallClock::Freeze(static_cast<std::int64_t>(std::mktime(&noon)));
    }
    ~DailyFixture() {
        DailyActivityDetected::RemoveListener<&DailyFixture::Heard>();
        WallClock::Reset();
        DailyActivityManager::ForgetRun();
    }
    static void Heard(const DailyActivityDetected& e) {
        heard.push_back({e.IsFirstDailySession, e.ConsecutiveDaysCount});
    }

    // One run of the game on day `offset`: a fresh start of the store over the same saves.
    Day RunOn(int offset) {
        WallClock::SetOffsetDays(offset);
        // Starts the store over after the clock has moved, so the new manager sees only what the
        // previous run flushed.
        Restart();
        heard.clear();
        DailyActivityManager manager;
        manager.DetectDailyActivity();
        // What the run leaves for the next one, as the game's exit flushes it.
        Store().Flush();
        // Each run must announce exactly once; the check also guards the front() below against an
        // empty list.
        REQUIRE(heard.size() == 1);
        return heard.front();
    }
};

} // namespace

TEST_CASE_FIXTURE(DailyFixture,
                  "runs on following days count the streak, a gap or a clock set back starts it over") {
    struct Step {
        int day;
        Day expected;
    };
    // The streak counts the following days, so a first day is 0 and the next one 1. Day 4 after
    // day 2 is a gap and returns to 0. Day 3 after day 5 also counts as a new first session with
    // streak 0, and day 4 builds on it. Days 280 and 281 are 4 and 5 January 2025.
    const Step steps[] = {
        {0, {true, 0}},                                                      // the very first run
        {0, {false, 0}},                                                     // again the same day
        {1, {true, 1}},  {2, {true, 2}},   {2, {false, 2}},  {4, {true, 0}}, // a day left out
        {5, {true, 1}},  {3, {true, 0}},                                     // the clock set back
        {4, {true, 1}},  {280, {true, 0}}, {281, {true, 1}},                 // across the end of the year
    };
    for (const Step& step : steps) {
        CAPTURE(step.day);
        CHECK(RunOn(step.day) == step.expected);
    }
    // The clock is frozen, so the time of the last run can be formatted again here and must match
    // the saved text exactly.
    CHECK(Prefs::GetString(DailyActivityManager::LastSessionKey) ==
          DailyActivityManager::FormatSession(WallClock::LocalNow()));
}

TEST_CASE_FIXTURE(DailyFixture,
                  "a last session that is no date counts as a first day, said once, and is replaced") {
    // Has the right layout but no month 31 and no hour 99, so it must be rejected for its values.
    // The stored streak of 6 is dropped with it.
    Prefs::SetString(DailyActivityManager::LastSessionKey, "31/31/2024 99:00:00");
    Prefs::SetInt(DailyActivityManager::ConsecutiveDaysCountKey, 6);
    Store().Flush();
    engine::LogCapture log;
    CHECK(RunOn(0) == Day{true, 0});
    CHECK(log.Count(engine::LogLevel::Warning) == 1);
    // Reaching 1 shows that the run before replaced the bad text with a proper date, for otherwise
    // this would be a first day again with 0.
    CHECK(RunOn(1) == Day{true, 1});
}

TEST_CASE_FIXTURE(DailyFixture, "a streak stored at the top of its range stays there on the next day") {
    RunOn(0);
    // The first run left a valid session for day 0, so day 1 continues the streak. Adding one to
    // INT_MAX would overflow a signed int, which is undefined, so the count must hold there.
    Prefs::SetInt(DailyActivityManager::ConsecutiveDaysCountKey, INT_MAX);
    Store().Flush();
    CHECK(RunOn(1) == Day{true, INT_MAX});
}

TEST_CASE("the last session is written and read as MM/dd/yyyy HH:mm:ss, and nothing else is taken") {
    const LocalDateTime t{2024, 3, 9, 7, 5, 1};
    CHECK(DailyActivityManager::FormatSession(t) == "03/09/2024 07:05:01");
    auto parsed = DailyActivityManager::ParseSession("03/09/2024 07:05:01");
    REQUIRE(parsed);
    CHECK(DailyActivityManager::FormatSession(*parsed) == "03/09/2024 07:05:01");
    // Rejected are missing zero padding, a missing time, a trailing space, 30 February, month 13,
    // wrong separators, hour 24 and a sign in place of a digit. The strict form means that
    // whatever is accepted formats back to the same text.
    for (const char* bad :
         {"", "3/9/2024 07:05:01", "03/09/2024", "03/09/2024 07:05:01 ", "02/30/2024 07:05:01",
          "13/01/2024 00:00:00", "03-09-2024 07:05:01", "03/09/2024 24:00:00", "+3/09/2024 07:05:01"}) {
        CAPTURE(bad);
        CHECK_FALSE(DailyActivityManager::ParseSession(bad));
    }
}

TEST_CASE_FIXTURE(DailyFixture,
                  "the day is told one frame after the start, once per run, however often the scene loads") {
    engine::Runtime::RegisterScene(
        0, "Daily", [] { engine::GameObject::Create("Daily")->AddComponent<DailyActivityManager>(); });
    engine::Runtime::LoadScene(0);
    // After the first frame nothing may have been announced yet; the second frame brings the
    // announcement.
    Frames(1);
    CHECK(heard.empty());
    Frames(1);
    CHECK(heard == std::vector<Day>{{true, 0}});
    for (int load = 0; load < 3; ++load) {
        engine::Runtime::LoadScene(0);
        // Three frames are more than the two an announcement needs, so a repeat after any of the
        // reloads would have been heard by the final check.
        Frames(3);
    }
    CHECK(heard.size() == 1);
}
