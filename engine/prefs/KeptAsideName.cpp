/*
 * Builds the names tried for a file moved aside: a UTC stamp exact to the second, then "-2", "-3"
 * and so on when that name is taken.
 */
#include "engine/prefs/KeptAsideName.h"

#include <ctime>

namespace engine {

std::string KeptAsideName::For(std::string_view name) {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    return std::string(name).append(".corrupt-").append(stamp);
}

std::string KeptAsideName::Candidate(const std::string& first, int attempt) {
    return attempt <= 1 ? first : first + "-" + std::to_string(attempt);
}

} // namespace engine
