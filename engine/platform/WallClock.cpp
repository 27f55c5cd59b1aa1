/*
 * Takes the system clock or the frozen second, adds the day offset, and splits the sum into
 * calendar fields in local time or UTC. Both calendar readings go through UnixSeconds, so a freeze
 * or an offset moves them alike. The date arithmetic works on the fields alone and never reads the
 * clock.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;

LocalDateTime FromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

} // namespace

// The civil-from-days inverse of the usual era arithmetic: exact for every Gregorian date.
std::int64_t LocalDateTime::DayNumber() const {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1970-01-01 gives era 4, yearOfEra 369 and dayOfYear 306, so dayOfEra is 135080: 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

bool LocalDateTime::IsValid() const {
    // The month range is tested before DaysInMonth, which indexes its table with month - 1.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

std::int64_t WallClock::UnixSeconds() {
    std::int64_t now = frozenAt ? *frozenAt
                                : std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count();
    return now + offsetDays * SecondsPerDay;
}

LocalDateTime WallClock::LocalNow() {
    const std::time_t now = static_cast<std::time_t>(UnixSeconds());
    std::tm tm{};
    localtime_r(&now, &tm);
    return FromTm(tm);
}

LocalDateTime WallClock::UtcNow() {
    const std::time_t now = static_cast<std::time_t>(UnixSeconds());
    std::tm tm{};
    gmtime_r(&now, &tm);
    return FromTm(tm);
}

} // namespace engine
