// The command line: the input split at NUL bytes into arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"stilt-runner"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    // The last argument has no NUL after it, so it is added here. Empty input gives one empty
    // argument after the program name, and two NULs in a row give an empty argument between them.
    args.push_back(current);
    CommandLine line;
    std::string error;
    CommandLine::Parse(args, line, error);
    return 0;
}
