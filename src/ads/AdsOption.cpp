/*
 * Turns the text of the ads option into an AdsOption. Parse recognises the mode, cuts whatever
 * follows the colon at the commas and hands each piece to ReadSetting, which reads values with
 * Number and words its refusals through Fail. Results gather in a local AdsOption, and out is
 * assigned only after the whole text has been accepted.
 */
#include "src/ads/AdsOption.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::string_view Usage = "expected none or standin[:fill=F,load=S,offline]";

// The whole text as a finite number, or nothing.
std::optional<float> Number(std::string_view text) {
    // strtod skips leading blanks by itself, so " 1" would pass the end check below; it is refused
    // here.
    if (text.empty() || text.find_first_of(" \t\n") != std::string_view::npos) return std::nullopt;
    // strtod needs a terminating null, which a string_view into a longer text does not have.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // The end check refuses leftovers as in "0.5x", errno refuses overflow as in "1e999", and
    // isfinite refuses "inf" and "nan", which strtod reads as numbers.
    if (end != copy.c_str() + copy.size() || errno != 0 || !std::isfinite(value)) return std::nullopt;
    return static_cast<float>(value);
}

bool Fail(std::string& error, const std::string& problem) {
    error = "--ads: " + problem;
    return false;
}

bool ReadSetting(std::string_view setting, AdsOption& out, std::string& error) {
    const auto equals = setting.find('=');
    // Without '=' equals is npos and the name is the whole setting; a bare "fill" then has an
    // empty value, which Number refuses.
    const std::string_view name = setting.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : setting.substr(equals + 1);
    if (name == "offline") {
        if (equals != std::string_view::npos) return Fail(error, "offline takes no value");
        if (out.offline) return Fail(error, "offline is given twice");
        out.offline = true;
        return true;
    }
    const bool isFill = name == "fill";
    if (!isFill && name != "load")
        return Fail(error, "unknown setting \"" + std::string(name) + "\" (known: fill, load, offline)");
    std::optional<float>& target = isFill ? out.fillRate : out.loadSeconds;
    if (target) return Fail(error, std::string(name) + " is given twice");
    const std::optional<float> number = Number(value);
    if (!number || *number < 0 || (isFill && *number > 1))
        return Fail(error, isFill ? "fill must be a number from 0 to 1, got \"" + std::string(value) + "\""
                                  : "load must be a number of seconds, 0 or more, got \"" +
                                        std::string(value) + "\"");
    target = number;
    return true;
}

} // namespace

bool AdsOption::Parse(std::string_view text, AdsOption& out, std::string& error) {
    AdsOption parsed;
    if (text == "none") {
        parsed.mode = Mode::None;
        out = parsed;
        return true;
    }
    const auto colon = text.find(':');
    // Without a colon substr returns the whole text, so "standin" and "standin:..." both match,
    // while "none:offline" is refused here.
    if (text.substr(0, colon) != "standin")
        return Fail(error, std::string(Usage) + ", got \"" + std::string(text) + "\"");
    parsed.mode = Mode::StandIn;
    if (colon != std::string_view::npos) {
        std::string_view settings = text.substr(colon + 1);
        if (settings.empty()) return Fail(error, "no settings after \"standin:\"");
        while (true) {
            const auto comma = settings.find(',');
            const std::string_view setting = settings.substr(0, comma);
            // Also catches a trailing comma: after "offline" is read from "offline,", the rest is
            // empty and the next pass stops here.
            if (setting.empty()) return Fail(error, "an empty setting in \"" + std::string(text) + "\"");
            if (!ReadSetting(setting, parsed, error)) return false;
            if (comma == std::string_view::npos) break;
            settings.remove_prefix(comma + 1);
        }
    }
    out = parsed;
    return true;
}
