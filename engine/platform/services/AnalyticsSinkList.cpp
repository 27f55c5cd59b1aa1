/*
 * Passes each call on to the sinks in the order they were added and folds their Append results
 * into one.
 */
#include "engine/platform/services/AnalyticsSinkList.h"

namespace engine {

bool AnalyticsSinkList::Append(std::string_view record) {
    if (sinks.empty()) return false;
    bool all = true;
    // The sink's own call stands before the &&, so an earlier failure does not stop later sinks
    // from getting the record.
    for (const auto& sink : sinks)
        all = sink->Append(record) && all;
    return all;
}

void AnalyticsSinkList::Flush() {
    for (const auto& sink : sinks)
        sink->Flush();
}

void AnalyticsSinkList::Pump(double nowSeconds) {
    for (const auto& sink : sinks)
        sink->Pump(nowSeconds);
}

} // namespace engine
