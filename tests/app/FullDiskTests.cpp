// The game on a full disk, end to end: its data directory is a small tmpfs of a mount namespace of
// its own (util-linux's unshare), filled to the last byte after a first run saved. Mounting needs
// root or user namespaces; where neither is allowed the test says so and skips.
#include <doctest/doctest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/RunProcess.h"

namespace {

namespace fs = std::filesystem;
using testing::RunProcess;

constexpr int CannotMount = 77;

// $1 the data directory (the mount point), $2 the game, $3 where the saves are copied to.
constexpr const char* FullDiskRun = R"(
mount -t tmpfs -o size=128k tmpfs "$1" || exit 77
"$2" --headless --autoplay --max-seconds 12 --data-dir "$1" >/dev/null 2>&1 || exit 78
cp "$1/prefs.json" "$3/before.json"
dd if=/dev/zero of="$1/filler" bs=4096 2>/dev/null
dd if=/dev/zero of="$1/filler-tail" bs=1 2>/dev/null
"$2" --headless --autoplay --max-seconds 25 --data-dir "$1"
code=$?
cp "$1/prefs.json" "$3/after.json"
exit $code
)";

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int CountLines(const std::string& text, const std::string& fragment) {
    int count = 0;
    for (std::size_t at = 0; (at = text.find(fragment, at)) != std::string::npos; at += fragment.size())
        ++count;
    return count;
}

} // namespace

TEST_CASE("on a full disk the game plays on, keeps the old saves and says why once") {
    std::string pattern = (fs::temp_directory_path() / "stilt-fulldisk-XXXXXX").string();
    REQUIRE(mkdtemp(pattern.data()));
    const fs::path root = pattern;
    const fs::path disk = root / "disk";
    fs::create_directory(disk);
    std::vector<std::string> args = {"--mount", "--propagation", "private"};
    if (geteuid() != 0) args.push_back("--map-root-user");
    for (std::string a : {"/bin/sh", "-c", FullDiskRun, "sh"})
        args.push_back(a);
    for (const fs::path& a : {disk, fs::path(STILT_RUNNER_EXE), root})
        args.push_back(a.string());
    const auto result = RunProcess("/usr/bin/unshare", args);
    const std::string before = Read(root / "before.json"), after = Read(root / "after.json");
    std::error_code ignored;
    fs::remove_all(root, ignored);
    if (result.exitCode == CannotMount || result.err.find("unshare failed") != std::string::npos) {
        MESSAGE("skipped: this machine does not let the test mount a tmpfs (" << result.err << ")");
        return;
    }
    INFO(result.err);
    CHECK(result.exitCode == 0);
    // It played: levels ended and the exit line came.
    CHECK(result.out.find("\"level\":") != std::string::npos);
    CHECK(result.out.find("\"frames\":1500") != std::string::npos);
    REQUIRE_FALSE(before.empty());
    CHECK(after == before);
    CHECK(CountLines(result.err, "error: [FilePrefsBackend]") == 1);
    CHECK(CountLines(result.err, "No space left on device") >= 1);
    CHECK(CountLines(result.err, "[FilePrefsBackend]") == 1);
    // And at exit, where a player expects the save, that this run's progress is not saved.
    CHECK(CountLines(result.err, "error: [GameApp] could not save the preferences") == 1);
}
