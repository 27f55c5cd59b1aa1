/*
 * Writes records to a file opened in append mode, so lines of earlier runs stay. Append does the
 * opening, writing and flushing; a failed open is remembered in `openFailed` and ends all further
 * attempts by this sink.
 */
#include "engine/platform/services/FileAnalyticsSink.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

FileAnalyticsSink::~FileAnalyticsSink() {
    if (file) std::fclose(file);
}

bool FileAnalyticsSink::Append(std::string_view record) {
    if (record.find_first_of("\r\n") != std::string_view::npos) {
        Log::Warning("FileAnalyticsSink", "a record with a line break was dropped");
        return false;
    }
    if (!file) {
        // Reported once: the game appends on every event and the reason does not change.
        if (openFailed) return false;
        file = std::fopen(path.c_str(), "ab");
        if (!file) {
            openFailed = true;
            Log::Error("FileAnalyticsSink", "cannot open " + path + ": " + std::strerror(errno));
            return false;
        }
    }
    // The newline is written here, so callers pass the record without one; a record counts as
    // taken only once the flush succeeds too.
    bool written = std::fwrite(record.data(), 1, record.size(), file) == record.size() &&
                   std::fputc('\n', file) != EOF && std::fflush(file) == 0;
    if (!written) Log::Error("FileAnalyticsSink", "cannot write to " + path);
    return written;
}

void FileAnalyticsSink::Flush() {
    if (file) std::fflush(file);
}

} // namespace engine
