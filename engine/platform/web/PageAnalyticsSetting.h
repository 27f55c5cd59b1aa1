#pragma once
// The page's own word on where the analytics records go: a string the host page puts in
// window.stiltAnalyticsUrl before the game starts, the web's counterpart of --analytics-url. It is
// read from the page's script, never from the page's address, so a link cannot send a player's
// records elsewhere.
#include <string>

namespace engine {

class PageAnalyticsSetting {
public:
    // Empty when the page sets none (or sets something that is no string).
    static std::string CollectorUrl();
};

} // namespace engine
