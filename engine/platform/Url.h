#pragma once
// The addresses the game may hand to the system: https, http, mailto and market (the store),
// written in plain ASCII with anything unusual percent-encoded. The check is strict on purpose:
// the system's opener and the handlers behind it are often shell scripts, so characters that mean
// something to a shell are refused even where an address could carry them; EscapeComponent
// encodes them for callers that build addresses from designer text.
#include <string>
#include <string_view>

namespace engine {

class Url {
public:
    static constexpr std::size_t MaxLength = 4096;

    // True when `url` may be opened; otherwise false and, when `why` is given, the reason.
    static bool IsAllowed(std::string_view url, std::string* why = nullptr);
    // Percent-encodes every byte except letters, digits and "-._~", for one query value or path
    // segment (for example the subject and body of a mailto address).
    static std::string EscapeComponent(std::string_view text);
};

} // namespace engine
