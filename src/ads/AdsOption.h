#pragma once
// How a run answers advertisements, as the command line gives it:
//   none                                  ads not configured: every request counts as watched
//   standin[:fill=F,load=S,offline]       the local ad network stand-in, with these settings
// Without the option the key asset decides. Settings the option leaves out keep the designer's
// values (design.json), so "standin:offline" changes only the connection.
#include <optional>
#include <string>
#include <string_view>

class AdsOption {
public:
    enum class Mode { KeyAsset, None, StandIn };

    Mode mode = Mode::KeyAsset;
    std::optional<float> fillRate;    // 0 to 1
    std::optional<float> loadSeconds; // 0 or more
    bool offline = false;

    // False with error = one line naming the problem ("--ads: fill must be a number from 0 to 1,
    // got 2"); out is then left as it was.
    static bool Parse(std::string_view text, AdsOption& out, std::string& error);
};
