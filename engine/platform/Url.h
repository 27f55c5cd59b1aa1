#pragma once
// The addresses the game may hand to the system: https, http, mailto and market (the store),
// written in plain ASCII with anything unusual percent-encoded. The check is strict on purpose:
// the system's opener and the handlers behind it are often shell scripts, so characters that mean
// something to a shell are refused even where an address could carry them; EscapeComponent
// encodes them for callers that build addresses from designer text.
//
// Apps of other vendors (a social network's "fb:" or "instagram:") have schemes of their own; the
// game names each one it opens with AllowAppSchemes, and only those exact schemes pass besides the
// fixed four, under the same character rules.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Url {
public:
    static constexpr std::size_t MaxLength = 4096;

    // True when `url` may be opened; otherwise false and, when `why` is given, the reason.
    static bool IsAllowed(std::string_view url, std::string* why = nullptr);
    // Percent-encodes every byte except letters, digits and "-._~", for one query value or path
    // segment (for example the subject and body of a mailto address).
    static std::string EscapeComponent(std::string_view text);

    // Replaces the list of app schemes allowed besides https, http, mailto and market; each is
    // compared whole, ignoring case. Empty by default.
    static void AllowAppSchemes(std::vector<std::string> schemes);
    static const std::vector<std::string>& AppSchemes();
    // The scheme of `url` (the text before its first ':'), empty when it has none.
    static std::string_view SchemeOf(std::string_view url);
};

} // namespace engine
