/*
 * Turns the argument list into a filled CommandLine, or into false and an error line. Parse walks
 * the arguments from left to right: each is split into a name and an inline value, then a chain of
 * name comparisons picks the field to fill, either with the text as it stands or with what a
 * strict parser makes of it. The first bad argument ends the walk. Rules that span several options
 * wait until the walk is over, so the order of options does not matter to them.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Accepts the text only when strtod used all of it, so "5s" fails where strtod alone would give 5.
// The finite test turns away "inf", "nan" and an overflow such as "1e999", which would upset the
// time comparisons these values end up in.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because the second
// number stops before the end. Width is written before height is read, so a failure can leave it
// changed.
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

// "L,T,R,B", whole pixels, none negative.
bool ParseInsets(const std::string& text, CommandLine::SafeAreaInsets& out) {
    int* targets[] = {&out.left, &out.top, &out.right, &out.bottom};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < 4; ++i) {
        auto [ptr, ec] = std::from_chars(at, end, *targets[i]);
        if (ec != std::errc() || *targets[i] < 0) return false;
        bool last = i == 3;
        // The first three numbers must stop at a comma and the fourth at the end of the text:
        // "0,80,0,40" passes, "0,80,0" and "0,80,0,40,5" fail. The end is tested before the
        // character there is read.
        if (last ? ptr != end : ptr == end || *ptr != ',') return false;
        at = ptr + 1;
    }
    return true;
}

// The options that only make sense together, and a safe area that leaves some screen.
bool CheckCombinations(const CommandLine& out, std::string& error) {
    bool snapshot = !out.screenshotFile.empty() || !out.uiDumpFile.empty();
    // Asks whether a time was given, not what it is, so --at 0 counts.
    if (out.snapshotAt && !snapshot) {
        error = "--at needs --screenshot FILE or --ui-dump FILE";
        return false;
    }
    if (snapshot && !out.snapshotAt) {
        error =
            std::string(out.screenshotFile.empty() ? "--ui-dump" : "--screenshot") + " needs --at SECONDS";
        return false;
    }
    // Needs the final window size, which a later --window may still change during the walk. At the
    // default width of 540, left and right insets of 270 each use it all up and are refused; 270
    // and 269 leave one column and pass.
    if (const auto& insets = out.safeArea; insets && (insets->left + insets->right >= out.windowWidth ||
                                                      insets->top + insets->bottom >= out.windowHeight)) {
        error = "--safe-area leaves nothing of the " + std::to_string(out.windowWidth) + "x" +
                std::to_string(out.windowHeight) + " screen";
        return false;
    }
    return true;
}

} // namespace

const char* CommandLine::Usage() {
    return "usage: stilt-runner [--headless] [--window WxH] [--data-dir DIR] [--content DIR] [--seed N]\n"
           "                    [--script FILE] [--autoplay] [--max-seconds S] [--trace FILE]\n"
           "                    [--screenshot FILE] [--ui-dump FILE] [--at SECONDS] [--safe-area L,T,R,B]\n"
           "                    [--language NAME] [--levels FILE] [--probe FILE] [--check-levels [FILE]]\n"
           "                    [--ads none|standin[:fill=F,load=S,offline]] [--analytics-url URL]\n"
           "                    [--clock-offset-days N] [--post KEYWORD[,KEYWORD]|none]\n"
           "Any value may also be written --option=VALUE, the only form for a value that starts with --.\n";
}

namespace {

// One argument, "--name value" or "--name=value"; the inline form is how a value may start with "--".
struct Argument {
    std::string name;
    std::optional<std::string> inlineValue;

    // Splits at the first '=' only: "--data-dir=a=b" gives the name "--data-dir" and the value
    // "a=b". Text without the two dashes is kept whole, so "-h=1" matches no option.
    explicit Argument(const std::string& text) : name(text) {
        if (!text.starts_with("--")) return;
        if (auto equals = text.find('='); equals != std::string::npos) {
            inlineValue = text.substr(equals + 1);
            name.resize(equals);
        }
    }
};

} // namespace

// Fields are written during the walk, so after a failure `out` may be half filled. A repeated
// option overwrites its earlier value, and fields no option touches keep what the caller passed
// in.
bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Argument arg(args[i]);
        // Fetches the current option's value, inline first, else from the next argument. An empty
        // one is an error in both forms, which lets the callers read an empty file name as "not
        // asked for".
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
            // Advancing the walk's own index keeps the value from being read as an option next. A
            // single dash gets this far, so "--clock-offset-days -3" works.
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
            // An unsigned from_chars takes no minus sign and reports a number too large for the
            // type, so neither wraps round to some other seed.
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
        } else if (arg.name == "--ui-dump") {
            if (!value(out.uiDumpFile)) return false;
        } else if (arg.name == "--at") {
            if (!value(text)) return false;
            double at = 0;
            if (!ParseDouble(text, at) || at < 0) {
                error = "--at expects a non-negative number of seconds, got '" + text + "'";
                return false;
            }
            out.snapshotAt = at;
        } else if (arg.name == "--safe-area") {
            if (!value(text)) return false;
            SafeAreaInsets insets;
            if (!ParseInsets(text, insets)) {
                error = "--safe-area expects LEFT,TOP,RIGHT,BOTTOM in whole pixels, got '" + text + "'";
                return false;
            }
            out.safeArea = insets;
        } else if (arg.name == "--language") {
            if (!value(out.language)) return false;
        } else if (arg.name == "--levels") {
            if (!value(out.levelsFile)) return false;
        } else if (arg.name == "--probe") {
            if (!value(out.probeFile)) return false;
        } else if (arg.name == "--ads") {
            if (!value(text)) return false;
            // Parsed into a local first, so that `out.ads` is set only by a valid value and
            // otherwise still reads as "no option given".
            AdsOption ads;
            if (!AdsOption::Parse(text, ads, error)) return false;
            out.ads = ads;
        } else if (arg.name == "--analytics-url") {
            if (!value(text)) return false;
            // The address may carry a key: the message never repeats it.
            std::string problem;
            out.analyticsUrl = engine::CollectorUrl::Parse(text, problem);
            if (!out.analyticsUrl) {
                error = "--analytics-url: " + problem;
                return false;
            }
        } else if (arg.name == "--clock-offset-days") {
            if (!value(text)) return false;
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out.clockOffsetDays);
            if (ec != std::errc() || ptr != text.data() + text.size() ||
                std::abs(out.clockOffsetDays) > 36500) {
                error = "--clock-offset-days expects whole days from -36500 to 36500, got '" + text + "'";
                return false;
            }
        } else if (arg.name == "--post") {
            if (!value(text)) return false;
            PostprocessOption post;
            if (!PostprocessOption::Parse(text, post, error)) return false;
            out.post = post;
        } else if (arg.name == "--check-levels") {
            // The level tool opens no window, whether or not --headless is given too. Its optional
            // file lands in the same field as --levels, so the later of the two wins.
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
    return CheckCombinations(out, error);
}
