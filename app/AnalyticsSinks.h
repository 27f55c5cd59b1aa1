#pragma once
// Where the run's analytics records go:
//  - always the local log, <data-dir>/analytics.jsonl, one record a line;
//  - with a collector (--analytics-url, else the key asset's), also that collector, through the queue
//    <data-dir>/analytics-queue.jsonl, so that what a run could not send goes out from the next.
// The level tool leaves no record anywhere, and neither does a copy of the game that does not own
// the data directory (saving is off: it is read-only, or another copy's, whose files are its own).
#include <optional>
#include <string>

#include "engine/platform/services/CollectorUrl.h"

class AnalyticsSinks {
public:
    static void Install(const std::string& dataDirectory,
                        const std::optional<engine::CollectorUrl>& collector,
                        const std::string& savingOffReason);
    static void InstallNone();
    // Sends what it can in a moment's grace and closes the sinks; what is left waits in the queue.
    static void Close();
};
