/*
 * Checks calendar arithmetic on LocalDateTime, then a WallClock whose frozen time and day offset
 * are shared static state, so the test must end with Reset.
 */
#include <doctest/doctest.h>

#include "engine/platform/WallClock.h"

using engine::LocalDateTime;
using engine::WallClock;

TEST_CASE("calendar days count on by one across months, years and leap days, and only real dates are valid") {
    struct Step {
        LocalDateTime day, next;
    };
    const Step steps[] = {
        {{2023, 1, 31}, {2023, 2, 1}}, {{2023, 2, 28}, {2023, 3, 1}},  {{2024, 2, 28}, {2024, 2, 29}},
        {{2024, 2, 29}, {2024, 3, 1}}, {{2023, 12, 31}, {2024, 1, 1}}, {{1969, 12, 31}, {1970, 1, 1}},
        {{1, 1, 1}, {1, 1, 2}},        {{2000, 2, 29}, {2000, 3, 1}},
    };
    for (const Step& s : steps) {
        CAPTURE(s.day.year);
        CAPTURE(s.day.month);
        CAPTURE(s.day.day);
        CHECK(s.next.DayNumber() - s.day.DayNumber() == 1);
        CHECK(s.day.IsValid());
    }
    CHECK(LocalDateTime{1970, 1, 1}.DayNumber() == 0);
    for (const LocalDateTime& bad :
         {LocalDateTime{2023, 2, 29}, LocalDateTime{1900, 2, 29}, LocalDateTime{2024, 13, 1},
          LocalDateTime{2024, 4, 31}, LocalDateTime{0, 1, 1}, LocalDateTime{2024, 1, 1, 24, 0, 0}})
        CHECK_FALSE(bad.IsValid());
}

TEST_CASE("the wall clock moves by whole days and stands still when frozen") {
    WallClock::Freeze(1'700'000'000); // 2023-11-14T22:13:20Z
    const LocalDateTime utc = WallClock::UtcNow();
    CHECK(utc.year == 2023);
    CHECK(utc.month == 11);
    CHECK(utc.day == 14);
    CHECK(utc.hour == 22);
    // Taken from the clock instead of written down, because the local date at this instant depends
    // on the machine's time zone.
    const std::int64_t today = WallClock::LocalNow().DayNumber();
    WallClock::SetOffsetDays(3);
    CHECK(WallClock::UnixSeconds() == 1'700'000'000 + 3 * 86'400);
    CHECK(WallClock::LocalNow().DayNumber() == today + 3);
    // An offset replaces the one before: the result is today - 40, not today + 3 - 40.
    WallClock::SetOffsetDays(-40);
    CHECK(WallClock::LocalNow().DayNumber() == today - 40);
    WallClock::Reset();
    CHECK(WallClock::UnixSeconds() > 1'700'000'000);
}
