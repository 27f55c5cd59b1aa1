/*
 * Wraps a C stream whose first write or close failure sets a flag that is never cleared. Write
 * does nothing until Open has succeeded, and both Write and Close hand their failures to Report,
 * which logs just the first.
 */
#include "OutputFile.h"

#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"

OutputFile::~OutputFile() {
    Close();
}

bool OutputFile::Open(std::string& error) {
    file = std::fopen(path.c_str(), "w");
    if (file) return true;
    error = path + ": cannot write the " + what + " file: " + std::generic_category().message(errno);
    return false;
}

void OutputFile::Write(const char* data, std::size_t size) {
    if (!file || failed) return;
    if (std::fwrite(data, 1, size, file) != size) Report(errno);
}

bool OutputFile::Close() {
    // A repeated call, such as the destructor's after an explicit Close, only repeats the earlier
    // verdict.
    if (!file) return !failed;
    // Buffered lines reach the disk only here, so a full disk often shows itself at the end.
    errno = 0;
    bool flushed = std::fflush(file) == 0;
    // fclose may change errno, so the flush error is saved first.
    int flushError = errno;
    bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!flushed || !closed) Report(flushed ? errno : flushError);
    return !failed;
}

void OutputFile::Report(int error) {
    if (failed) return;
    failed = true;
    // An error of 0 would read as success, so EIO stands in for it.
    engine::Log::Error("OutputFile", path + ": the " + what + " could not be written (" +
                                         std::generic_category().message(error ? error : EIO) +
                                         "); it stops here and the run ends with an error");
}
