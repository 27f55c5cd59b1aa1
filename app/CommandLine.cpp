#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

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
           "                    [--probe FILE] [--check-levels [FILE]]\n"
           "Any value may also be written --option=VALUE, the only form for a value that starts with --.\n";
}

namespace {

// One argument, "--name value" or "--name=value"; the inline form is how a value may start with "--".
struct Argument {
    std::string name;
    std::optional<std::string> inlineValue;

    explicit Argument(const std::string& text) : name(text) {
        if (!text.starts_with("--")) return;
        if (auto equals = text.find('='); equals != std::string::npos) {
            inlineValue = text.substr(equals + 1);
            name.resize(equals);
        }
    }
};

} // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Argument arg(args[i]);
        auto value = [&](std::string& target) {
            if (arg.inlineValue) {
                target = *arg.inlineValue;
                if (target.empty()) error = arg.name + " needs a value";
                return !target.empty();
            }
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg.name + " needs a value";
                return false;
            }
            // Most likely a forgotten value: taking the next option would silently drop it.
            if (args[i + 1].starts_with("--")) {
                error = arg.name + " needs a value, not the option '" + args[i + 1] + "' (write " + arg.name +
                        "=" + args[i + 1] + " for a value that starts with --)";
                return false;
            }
            target = args[++i];
            return true;
        };
        auto flag = [&](bool& target) {
            if (arg.inlineValue) {
                error = arg.name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        std::string text;
        if (arg.name == "--headless") {
            if (!flag(out.headless)) return false;
        } else if (arg.name == "--autoplay") {
            if (!flag(out.autoplay)) return false;
        } else if (arg.name == "--help" || arg.name == "-h") {
            if (!flag(out.help)) return false;
        } else if (arg.name == "--window") {
            if (!value(text)) return false;
            if (!ParseSize(text, out.windowWidth, out.windowHeight)) {
                error = "--window expects WIDTHxHEIGHT in pixels, got '" + text + "'";
                return false;
            }
        } else if (arg.name == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (arg.name == "--content") {
            if (!value(out.contentDir)) return false;
        } else if (arg.name == "--seed") {
            if (!value(text)) return false;
            unsigned long long seed = 0;
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc() || ptr != text.data() + text.size()) {
                error = "--seed expects a non-negative integer, got '" + text + "'";
                return false;
            }
            out.seed = seed;
        } else if (arg.name == "--script") {
            if (!value(out.scriptFile)) return false;
        } else if (arg.name == "--max-seconds") {
            if (!value(text)) return false;
            double seconds = 0;
            if (!ParseDouble(text, seconds) || seconds <= 0) {
                error = "--max-seconds expects a positive number of seconds, got '" + text + "'";
                return false;
            }
            out.maxSeconds = seconds;
        } else if (arg.name == "--trace") {
            if (!value(out.traceFile)) return false;
        } else if (arg.name == "--screenshot") {
            if (!value(out.screenshotFile)) return false;
        } else if (arg.name == "--at") {
            if (!value(text)) return false;
            double at = 0;
            if (!ParseDouble(text, at) || at < 0) {
                error = "--at expects a non-negative number of seconds, got '" + text + "'";
                return false;
            }
            out.screenshotAt = at;
        } else if (arg.name == "--language") {
            if (!value(out.language)) return false;
        } else if (arg.name == "--levels") {
            if (!value(out.levelsFile)) return false;
        } else if (arg.name == "--probe") {
            if (!value(out.probeFile)) return false;
        } else if (arg.name == "--check-levels") {
            out.checkLevels = true;
            out.headless = true;
            // An optional file of levels to check instead of the shipped ones.
            if (arg.inlineValue) {
                if (!value(out.levelsFile)) return false;
            } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                out.levelsFile = args[++i];
            }
        } else {
            error = "unknown argument '" + args[i] + "'";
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
