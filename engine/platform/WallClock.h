#pragma once
// The date and time of the world outside the game (the frame clock is engine::Time). Daily
// activity and the time stamps of analytics records read it here, so that a test or a tool can
// move it: a whole number of days ahead or back (--clock-offset-days), or frozen at one moment.
#include <cstdint>
#include <optional>

namespace engine {

// A local calendar date and time of day, to the second.
struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Days since 1970-01-01 of the proleptic Gregorian calendar: consecutive dates differ by one.
    std::int64_t DayNumber() const;
    bool SameDate(const LocalDateTime& other) const {
        return year == other.year && month == other.month && day == other.day;
    }
    // Whether the fields name a real moment (February 30th does not).
    bool IsValid() const;
};

class WallClock {
public:
    // Seconds since the Unix epoch, offset and frozen as set.
    static std::int64_t UnixSeconds();
    // UnixSeconds() in the local time zone.
    static LocalDateTime LocalNow();
    // UnixSeconds() in UTC.
    static LocalDateTime UtcNow();

    static void SetOffsetDays(int days) { offsetDays = days; }
    static int OffsetDays() { return offsetDays; }
    // Stops the clock at this many seconds since the epoch (before the offset); nullopt runs it.
    static void Freeze(std::optional<std::int64_t> unixSeconds) { frozenAt = unixSeconds; }
    // The system's clock again, without an offset.
    static void Reset() {
        offsetDays = 0;
        frozenAt.reset();
    }

private:
    static inline int offsetDays = 0;
    static inline std::optional<std::int64_t> frozenAt;
};

} // namespace engine
