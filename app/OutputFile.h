#pragma once
// A file the run writes (--trace, --probe, --ui-dump). A disk that fills up or a reader that
// goes away must not pass for a complete record: the first failed write is reported once, naming
// the file, nothing more is written to it, and Failed() tells the caller to end with an error.
#include <cstddef>
#include <cstdio>
#include <string>

class OutputFile {
public:
    // `what` names the record in messages ("trace", "probe").
    OutputFile(std::string path, std::string what) : path(std::move(path)), what(std::move(what)) {}
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates or empties the file; false with one line in `error`.
    bool Open(std::string& error);
    void Write(const char* data, std::size_t size);
    // Flushes and closes; false when some of the record is missing (already reported).
    bool Close();
    bool Failed() const { return failed; }
    const std::string& filePath() const { return path; }

private:
    void Report(int error);

    std::string path;
    std::string what;
    std::FILE* file = nullptr;
    bool failed = false;
};
