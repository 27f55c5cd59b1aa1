#pragma once
// The engine log. Game code writes warnings and errors with the class name in brackets as prefix
// ("[LevelManager] You have no level prefabs"); Log::Warning("LevelManager", "...") adds it.
// Every line goes to the active sinks; LogCapture lets a test read what was written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Info(std::string_view className, std::string_view text);
    static void Warning(std::string_view className, std::string_view text);
    static void Error(std::string_view className, std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are dropped before they reach any sink (the console default is Info).
    static void SetMinimumLevel(LogLevel level);

    // Internal: used by LogCapture.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Records every line written while it lives. Tests use it to check that an error was reported.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines.clear(); }

private:
    std::vector<LogLine> lines;
    int sinkId;
};

} // namespace engine
