#include "src/analytics/DailyActivityManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>

#include "engine/core/Log.h"
#include "src/core/events/DailyActivityDetected.h"
#include "src/core/save/Prefs.h"

namespace {

// A missing last session: the earliest date there is, so the first run counts as a first day.
constexpr engine::LocalDateTime NoSession{};

// Reads exactly `digits` decimal digits followed by `separator` (0: the end of the text).
bool ReadField(std::string_view& text, int digits, char separator, int& out) {
    if (text.size() < static_cast<std::size_t>(digits)) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + digits, out);
    if (ec != std::errc() || end != text.data() + digits) return false;
    text.remove_prefix(static_cast<std::size_t>(digits));
    if (separator == 0) return text.empty();
    if (text.empty() || text.front() != separator) return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

void DailyActivityManager::Start() {
    if (detectedThisRun) return;
    StartRoutine(DetectAfterOneFrame());
}

engine::Routine DailyActivityManager::DetectAfterOneFrame() {
    co_await engine::NextFrame{};
    if (detectedThisRun) co_return;
    DetectDailyActivity();
}

void DailyActivityManager::DetectDailyActivity() {
    detectedThisRun = true;
    int count = Prefs::GetInt(ConsecutiveDaysCountKey, 0);
    engine::LocalDateTime last = NoSession;
    if (std::string stored = Prefs::GetString(LastSessionKey); !stored.empty()) {
        if (auto parsed = ParseSession(stored))
            last = *parsed;
        else
            // Counted as no session at all, and overwritten below with a good one.
            engine::Log::Warning("DailyActivityManager",
                                 "the stored last session \"" + stored +
                                     "\" is no date and time: counted as a first day");
    }
    const engine::LocalDateTime now = engine::WallClock::LocalNow();
    const bool isFirst = !last.SameDate(now);
    // A hand-edited streak at the top of the range stays there rather than overflowing.
    if (isFirst) count = last.DayNumber() + 1 == now.DayNumber() ? std::min(count, INT_MAX - 1) + 1 : 0;
    DailyActivityDetected::Raise(isFirst, count);
    Prefs::SetString(LastSessionKey, FormatSession(now));
    Prefs::SetInt(ConsecutiveDaysCountKey, count);
}

std::string DailyActivityManager::FormatSession(const engine::LocalDateTime& t) {
    char text[32];
    int length = std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year,
                               t.hour, t.minute, t.second);
    return std::string(text, static_cast<std::size_t>(length));
}

std::optional<engine::LocalDateTime> DailyActivityManager::ParseSession(std::string_view text) {
    engine::LocalDateTime t;
    if (!ReadField(text, 2, '/', t.month) || !ReadField(text, 2, '/', t.day) ||
        !ReadField(text, 4, ' ', t.year) || !ReadField(text, 2, ':', t.hour) ||
        !ReadField(text, 2, ':', t.minute) || !ReadField(text, 2, 0, t.second))
        return std::nullopt;
    if (!t.IsValid()) return std::nullopt;
    return t;
}
