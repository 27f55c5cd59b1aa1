#pragma once
// The name an unreadable save is kept under, beside the original: "<name>.corrupt-<UTC time>".
// Every backend that keeps one aside uses it, so a player or a tool finds them all the same way.
#include <string>
#include <string_view>

namespace engine {

class KeptAsideName {
public:
    // The first candidate; a backend adds "-2", "-3", ... while that name is taken.
    static std::string For(std::string_view name);
    static std::string Candidate(const std::string& first, int attempt);
    // How many candidates a backend tries before giving up.
    static constexpr int MaxAttempts = 1000;
};

} // namespace engine
