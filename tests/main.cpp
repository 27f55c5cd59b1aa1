// The test runner. Tests that draw for real are in the test suite "gl"; on a machine where no
// OpenGL ES context can be made they are reported as skipped (and ctest shows them skipped),
// never as passed. The context is only tried when this run selects a GL test, so the hundreds
// of single-test processes ctest starts do not each pay for it.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/egl/EglOffscreenContext.h"

namespace {

// Listing and counting runs must see every test, whatever this machine can draw.
bool IsQuery(int argc, char** argv) {
    const char* queries[] = {"-l", "--l", "-c", "--c", "-v", "--v", "-h", "--h", "-?", "--dt-l", "--dt-c"};
    for (int i = 1; i < argc; ++i)
        for (const char* query : queries)
            if (std::strncmp(argv[i], query, std::strlen(query)) == 0) return true;
    return false;
}

bool SelectsGlTests(int argc, char** argv) {
    std::vector<const char*> args(argv, argv + argc);
    args.push_back("--count");
    args.push_back("--test-suite=gl");
    std::ostringstream counted;
    doctest::Context count(static_cast<int>(args.size()), args.data());
    count.setCout(&counted);
    count.run();
    const std::string text = counted.str();
    const std::string label = "passing the current filters: ";
    auto at = text.find(label);
    return at != std::string::npos && std::stoi(text.substr(at + label.size())) > 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool probeGl = !IsQuery(argc, argv) && SelectsGlTests(argc, argv);
    doctest::Context context(argc, argv);
    if (probeGl) {
        std::string error;
        if (!engine::EglOffscreenContext::Create({16, 16, -1}, error)) {
            std::cout << "[doctest] GL tests skipped: no OpenGL ES context can be made here: " << error
                      << "\n";
            context.addFilter("test-suite-exclude", "gl");
        }
    }
    return context.run();
}
