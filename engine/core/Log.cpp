/*
 * Passes each line to the registered sinks in the order they were added, then to the console if
 * its level reaches the minimum. A capture is such a sink: it registers itself when built, stores
 * a copy of each line and leaves when destroyed. The sinks, the console and the minimum level sit
 * in one state shared by the whole process.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    LogLevel minimum = LogLevel::Info;
    Log::Sink console = [](LogLevel level, std::string_view text) {
        // Indexed by the value of LogLevel, so the order here must match the enum.
        static const char* const prefixes[] = {"", "warning: ", "error: "};
        std::fprintf(stderr, "%s%.*s\n", prefixes[static_cast<int>(level)], static_cast<int>(text.size()),
                     text.data());
    };
    std::vector<SinkEntry> sinks;
    int nextId = 1;
};

LogState& State() {
    // Built on first use, so logging also works from other static constructors.
    static LogState state;
    return state;
}

std::string Prefixed(std::string_view className, std::string_view text) {
    std::string line;
    // The 3 covers the two brackets and the space.
    line.reserve(className.size() + text.size() + 3);
    line += '[';
    line += className;
    line += "] ";
    line += text;
    return line;
}

} // namespace

void Log::Info(std::string_view className, std::string_view text) {
    Write(LogLevel::Info, Prefixed(className, text));
}
void Log::Warning(std::string_view className, std::string_view text) {
    Write(LogLevel::Warning, Prefixed(className, text));
}
void Log::Error(std::string_view className, std::string_view text) {
    Write(LogLevel::Error, Prefixed(className, text));
}

// A sink must not add or remove sinks during its call, because the loop walks the vector itself.
void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Captures see everything, so a test can check an info line even when the console is quiet.
    for (const SinkEntry& entry : state.sinks)
        entry.sink(level, text);
    if (level >= state.minimum && state.console) state.console(level, text);
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    // Ids count up and are not handed out again, so removing one sink leaves the other ids valid.
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

LogCapture::LogCapture() {
    sinkId = Log::AddSink([this](LogLevel level, std::string_view text) {
        // The text is copied because the view may point into a temporary, such as the result of
        // Prefixed.
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const LogLine& line : lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const LogLine& line : lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int count = 0;
    for (const LogLine& line : lines)
        if (line.level == level) ++count;
    return count;
}

} // namespace engine
