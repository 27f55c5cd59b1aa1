#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

bool ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto parse = [](std::string_view s, int& v) {
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() && ptr == s.data() + s.size() && v >= 16 && v <= 16384;
    };
    std::string_view all(text);
    return parse(all.substr(0, x), width) && parse(all.substr(x + 1), height);
}

} // namespace

const char* CommandLine::Usage() {
    return "usage: stilt-runner [--headless] [--window WxH] [--data-dir DIR] [--content DIR] [--seed N]\n"
           "                    [--script FILE] [--autoplay] [--max-seconds S] [--trace FILE]\n"
           "                    [--screenshot FILE --at SECONDS] [--language NAME] [--levels FILE]\n"
           "                    [--probe FILE] [--check-levels [FILE]]\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            target = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--window") {
            if (!value(text)) return false;
            if (!ParseSize(text, out.windowWidth, out.windowHeight)) {
                error = "--window expects WIDTHxHEIGHT in pixels, got '" + text + "'";
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--content") {
            if (!value(out.contentDir)) return false;
        } else if (arg == "--seed") {
            if (!value(text)) return false;
            unsigned long long seed = 0;
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc() || ptr != text.data() + text.size()) {
                error = "--seed expects a non-negative integer, got '" + text + "'";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--script") {
            if (!value(out.scriptFile)) return false;
        } else if (arg == "--max-seconds") {
            if (!value(text)) return false;
            double seconds = 0;
            if (!ParseDouble(text, seconds) || seconds <= 0) {
                error = "--max-seconds expects a positive number of seconds, got '" + text + "'";
                return false;
            }
            out.maxSeconds = seconds;
        } else if (arg == "--trace") {
            if (!value(out.traceFile)) return false;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshotFile)) return false;
        } else if (arg == "--at") {
            if (!value(text)) return false;
            double at = 0;
            if (!ParseDouble(text, at) || at < 0) {
                error = "--at expects a non-negative number of seconds, got '" + text + "'";
                return false;
            }
            out.screenshotAt = at;
        } else if (arg == "--language") {
            if (!value(out.language)) return false;
        } else if (arg == "--levels") {
            if (!value(out.levelsFile)) return false;
        } else if (arg == "--probe") {
            if (!value(out.probeFile)) return false;
        } else if (arg == "--check-levels") {
            out.checkLevels = true;
            out.headless = true;
            // An optional file of levels to check instead of the shipped ones.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) out.levelsFile = args[++i];
        } else {
            error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    if (out.screenshotAt && out.screenshotFile.empty()) {
        error = "--at needs --screenshot FILE";
        return false;
    }
    if (!out.screenshotFile.empty() && !out.screenshotAt) {
        error = "--screenshot needs --at SECONDS";
        return false;
    }
    return true;
}
