// A data directory the game cannot save to: another live copy owns it, or it is read-only. The run
// says so once when it starts and once at exit, plays on, ends with exit 0 and changes nothing there.
#include <doctest/doctest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::RunProcess;

namespace {

struct DataDir {
    fs::path path;
    DataDir() {
        std::string pattern = (fs::temp_directory_path() / "stilt-data-XXXXXX").string();
        REQUIRE(mkdtemp(pattern.data()));
        path = pattern;
        fs::permissions(path, fs::perms(0755));
    }
    ~DataDir() {
        fs::permissions(path, fs::perms(0755));
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Root may write into any folder, so a root test runs the game as nobody, who may not. setpriv
// comes with util-linux, which every Debian system has.
ProcessResult RunWithoutWriteAccess(const std::vector<std::string>& args) {
    if (geteuid() != 0) return RunProcess(STILT_RUNNER_EXE, args);
    std::vector<std::string> asNobody = {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                         STILT_RUNNER_EXE};
    asNobody.insert(asNobody.end(), args.begin(), args.end());
    return RunProcess("/usr/bin/setpriv", asNobody);
}

} // namespace

TEST_CASE("a read-only data directory: said once at the start and once at exit, the game plays on") {
    DataDir dir;
    fs::permissions(dir.path, fs::perms(0555));
    auto result = RunWithoutWriteAccess(
        {"--headless", "--autoplay", "--max-seconds", "10", "--data-dir", dir.path.string()});
    CHECK(result.exitCode == 0);
    CHECK(LinesOf(result.err) ==
          std::vector<std::string>{"warning: [FilePrefsBackend] the data directory " + dir.path.string() +
                                       " is read-only: playing on with saving off",
                                   "warning: [GameApp] saving was off (the data directory " +
                                       dir.path.string() +
                                       " is read-only): the progress of this run is not saved"});
    CHECK(result.out.find("\"frames\":600") != std::string::npos);
    CHECK(dir.Names().empty());
}

TEST_CASE("a second copy of the game on a data directory in use plays with saving off and says so") {
    DataDir dir;
    const fs::path prefs = dir.path / "prefs.json";
    // This test process is the first copy: it owns the store while the game runs.
    engine::PreferenceStore first(std::make_shared<engine::FilePrefsBackend>(prefs));
    first.SetInt("marker", 1);
    REQUIRE(first.Flush());
    const std::string before = Read(prefs);

    auto result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--autoplay", "--max-seconds", "10",
                                                "--data-dir", dir.path.string()});
    CHECK(result.exitCode == 0);
    CHECK(LinesOf(result.err) ==
          std::vector<std::string>{
              "warning: [FilePrefsBackend] another copy of the game is using the data directory " +
                  dir.path.string() + ": playing on with saving off",
              "warning: [GameApp] saving was off (another copy of the game is using the data directory " +
                  dir.path.string() + "): the progress of this run is not saved"});
    CHECK(Read(prefs) == before);
    CHECK(dir.Names() == std::vector<std::string>{"prefs.json", "prefs.json.lock"});

    // The first copy still saves.
    first.SetInt("marker", 2);
    CHECK(first.Flush());
}
