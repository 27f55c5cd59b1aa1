// Paths on the command line that are not regular files: the run answers with one line and its exit
// code at once, where opening such a file for reading would wait for a writer that never comes.
#include <doctest/doctest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RunProcess.h"

using testing::RunProcess;

TEST_CASE("a FIFO given as the script or the levels file is refused in one line naming it") {
    std::string pattern = (std::filesystem::temp_directory_path() / "stilt-fifo-XXXXXX").string();
    REQUIRE(mkdtemp(pattern.data()));
    const std::filesystem::path dir = pattern;
    const std::string fifo = (dir / "input").string();
    REQUIRE(::mkfifo(fifo.c_str(), 0600) == 0);
    struct Case {
        const char* option;
        int exitCode;
    };
    for (const Case c : {Case{"--script", 4}, Case{"--levels", 3}}) {
        CAPTURE(c.option);
        auto result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--max-seconds", "1", "--data-dir",
                                                    (dir / "data").string(), c.option, fifo});
        CHECK(result.exitCode == c.exitCode);
        CHECK(std::count(result.err.begin(), result.err.end(), '\n') == 1);
        CHECK(result.err.find(fifo + ": ") != std::string::npos);
        CHECK(result.err.find("not a regular file") != std::string::npos);
        CHECK(result.out.empty());
    }
    std::filesystem::remove_all(dir);
}
