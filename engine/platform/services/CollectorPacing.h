#pragma once
// How a collector sink paces its posts, shared by the threaded sink of the desktop and the polled
// sink of the web: records gather a moment, go in batches, and a post the collector did not take
// is tried again after a wait that doubles up to a longest one.
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

struct CollectorPacing {
    // How long records may gather before they are posted (a level's end brings several).
    double gatherSeconds = 0.2;
    double firstRetrySeconds = 1;
    double longestRetrySeconds = 60;
    double requestSeconds = 10;
    std::size_t batchRecords = 100;
    std::size_t batchBytes = 256 * 1024;

    // 1, 2, 4, ... times the first wait, up to the longest, after that many failures in a row.
    double RetrySeconds(int failuresInARow) const {
        const double doubled = firstRetrySeconds * std::pow(2.0, std::clamp(failuresInARow - 1, 0, 30));
        return std::min(doubled, longestRetrySeconds);
    }
};

} // namespace engine
