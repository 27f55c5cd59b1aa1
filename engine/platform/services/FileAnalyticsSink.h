#pragma once
// Appends each analytics record as one line to a file (analytics.jsonl in the data directory).
// The file is opened on the first record and every line is flushed as it is written, so a crash
// loses at most the line being written and never leaves earlier lines half on disk.
#include <cstdio>
#include <string>

#include "engine/platform/services/IAnalyticsSink.h"

namespace engine {

class FileAnalyticsSink : public IAnalyticsSink {
public:
    explicit FileAnalyticsSink(std::string path) : path(std::move(path)) {}
    ~FileAnalyticsSink() override;
    FileAnalyticsSink(const FileAnalyticsSink&) = delete;
    FileAnalyticsSink& operator=(const FileAnalyticsSink&) = delete;

    // Refuses records with a line break: one would split into two broken lines.
    bool Append(std::string_view record) override;
    void Flush() override;

private:
    std::string path;
    std::FILE* file = nullptr;
    bool openFailed = false;
};

} // namespace engine
