#pragma once
// The files the game keeps in its data directory: the save file with its temporaries and the
// copies of unreadable saves kept aside, the analytics log and the collector's queue. An output the user
// names (a trace, a probe, a screenshot) must never be one of them, or it would overwrite the progress.
#include <string>

class DataDirectoryFiles {
public:
    static constexpr const char* SaveFile = "prefs.json";
    static constexpr const char* AnalyticsFile = "analytics.jsonl";
    // The records the collector has not taken yet, with its ".ack" beside it.
    static constexpr const char* AnalyticsQueueFile = "analytics-queue.jsonl";

    // Whether writing `file` would write one of the game's files in `dataDirectory`: by name in
    // that folder (whichever way the path reaches it), or the same file under another name.
    static bool Owns(const std::string& dataDirectory, const std::string& file);
    // Whether a file of that name in the data directory belongs to the game.
    static bool IsGameFileName(const std::string& name);
};
