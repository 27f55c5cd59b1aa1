/*
 * Formats each event as one JSON object in the reused `line` and appends it to whatever sink
 * Services holds. Start must come first, since LogEvent drops everything before it. AppendHead
 * writes the opening fields and leaves the object open for LogEvent to add the parameters and
 * close it.
 */
#include "engine/platform/services/LocalEventLog.h"

#include <cstdio>
#include <random>

#include "engine/core/JsonString.h"
#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/services/Services.h"

namespace engine {
namespace {

constexpr const char* LogName = "LocalEventLog";
constexpr std::size_t LineCapacity = 1024;

// From the system's entropy, never the game's seeded generator: two runs with one seed must
// still number their records apart.
std::string NewSessionId() {
    // Two 32-bit draws, each padded to eight hex digits, give a fixed 16 characters; the 17th byte
    // of `text` is the terminator.
    std::random_device entropy;
    const std::uint64_t high = entropy(), low = entropy();
    char text[17];
    std::snprintf(text, sizeof text, "%08llx%08llx", static_cast<unsigned long long>(high & 0xffffffffu),
                  static_cast<unsigned long long>(low & 0xffffffffu));
    return text;
}

} // namespace

LocalEventLog::LocalEventLog() : session(NewSessionId()) {
    line.reserve(LineCapacity);
}

// Neither the session configuration nor the key is used; starting only opens the gate in LogEvent.
void LocalEventLog::Start(const EventLogSession&, std::string_view) {
    started = true;
}

void LocalEventLog::AppendHead(std::string_view eventId) {
    char head[96];
    const LocalDateTime utc = WallClock::UtcNow();
    // Fits `head` with room to spare: 16 session characters, at most 20 digits of sequence and a
    // 20-character time make 76 with the fixed text. The version and event have no such bound, so
    // they go straight into `line`.
    int length =
        std::snprintf(head, sizeof head, "{\"id\":\"%s-%llu\",\"time\":\"%04d-%02d-%02dT%02d:%02d:%02dZ\",",
                      session.c_str(), static_cast<unsigned long long>(sequence), utc.year, utc.month,
                      utc.day, utc.hour, utc.minute, utc.second);
    line.append(head, static_cast<std::size_t>(length));
    line += "\"version\":";
    AppendJsonString(line, versionName);
    line += ",\"event\":";
    AppendJsonString(line, eventId);
}

void LocalEventLog::LogEvent(std::string_view eventId, const std::map<std::string, std::string>& parameters) {
    if (!started) {
        if (!droppedBeforeStart) Log::Warning(LogName, "records before the session started are dropped");
        droppedBeforeStart = true;
        return;
    }
    // Counted after the start check, so dropped records use no number and the first one sent ends
    // in -1.
    ++sequence;
    line.clear();
    AppendHead(eventId);
    line += ",\"parameters\":{";
    bool first = true;
    for (const auto& [name, value] : parameters) {
        if (!first) line += ',';
        first = false;
        AppendJsonString(line, name);
        line += ':';
        AppendJsonString(line, value);
    }
    // The first brace closes the parameters, the second the object AppendHead opened.
    line += "}}";
    Services::Analytics().Append(line);
}

} // namespace engine
