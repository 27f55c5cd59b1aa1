// The saves on a full disk: the old file stays as it was, one error says why, the game plays on
// from memory, and once there is room again the next save writes everything. Each case runs in a
// forked child with its data folder on a full disk: a 64 KiB tmpfs in a mount namespace of its own
// where the machine allows mounting (reported as skipped otherwise), or a file-size limit that makes
// every write of the store's temporary file fail, which works anywhere.
#include <doctest/doctest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/core/save/SaveBatch.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tools/save-churn/ChurnCommit.h"

namespace {

namespace fs = std::filesystem;
using engine::prefs_test::TempFolder;
using Facts = std::map<std::string, std::string>;

enum class FullDisk { Tmpfs, FileSizeLimit };

// What the child found, one "name value" a line; "skipped" says why the case could not run.
Facts ReadFacts(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    Facts facts;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto space = line.find(' ');
        facts[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    return facts;
}

// Mounts a tmpfs on disk in a private mount namespace; empty, or why it cannot.
std::string MountSmallTmpfs(const fs::path& disk) {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + std::strerror(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make the mounts private: ") + std::strerror(errno);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0)
        return std::string("cannot mount a tmpfs (needs root): ") + std::strerror(errno);
    return {};
}

// Fills the tmpfs to the last byte.
void FillDisk(const fs::path& filler) {
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const std::string block(4096, 'x');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    while (fd >= 0 && ::write(fd, "x", 1) > 0) {
    }
    if (fd >= 0) ::close(fd);
}

// Runs body in a forked child with disk set up as a full disk of the given kind; body writes facts.
Facts InChildOnFullDisk(FullDisk kind, const fs::path& disk,
                        const std::function<void(std::ostringstream&, const std::function<void()>&,
                                                 const std::function<void()>&)>& body) {
    int fds[2];
    REQUIRE(::pipe(fds) == 0);
    const pid_t child = ::fork();
    REQUIRE(child >= 0);
    if (child == 0) {
        ::close(fds[0]);
        std::ostringstream out;
        const fs::path filler = disk / "filler";
        std::string skipped = kind == FullDisk::Tmpfs ? MountSmallTmpfs(disk) : std::string();
        if (!skipped.empty()) {
            out << "skipped " << skipped << "\n";
        } else {
            ::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead of killing
            auto fill = [&] {
                if (kind == FullDisk::Tmpfs) {
                    FillDisk(filler);
                } else {
                    const rlimit limit{256, RLIM_INFINITY};
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                }
            };
            auto free = [&] {
                if (kind == FullDisk::Tmpfs) {
                    ::unlink(filler.c_str());
                } else {
                    const rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                }
            };
            try {
                body(out, fill, free);
            } catch (const std::exception& e) {
                out << "exception " << e.what() << "\n";
            }
        }
        const std::string text = out.str();
        const bool written = ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    Facts facts = ReadFacts(fds[0]);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    CHECK_MESSAGE((WIFEXITED(status) && WEXITSTATUS(status) == 0), "the child failed");
    return facts;
}

std::string FilesOtherThan(const fs::path& disk, std::initializer_list<std::string> expected) {
    std::string others;
    for (const auto& entry : fs::directory_iterator(disk)) {
        const std::string name = entry.path().filename();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) others += name + " ";
    }
    return others;
}

const char* Why(FullDisk kind) {
    return kind == FullDisk::Tmpfs ? "No space left on device" : "File too large";
}

} // namespace

TEST_CASE("a full disk keeps the old saves, says why once, and the game plays on until there is room") {
    for (FullDisk kind : {FullDisk::Tmpfs, FullDisk::FileSizeLimit}) {
        CAPTURE(Why(kind));
        TempFolder folder;
        const fs::path disk = folder.Path() / "disk";
        fs::create_directory(disk);
        const Facts facts = InChildOnFullDisk(kind, disk, [&](std::ostringstream& out, auto fill, auto free) {
            const fs::path file = disk / "prefs.json";
            engine::PreferenceStore& store = engine::PreferenceStore::SetCurrent(
                std::make_unique<engine::PreferenceStore>(std::make_shared<engine::FilePrefsBackend>(file)));
            SavableSet& state = GameState::Default();
            SavableSet& settings = GameSettings::Default();
            state.Reload();
            settings.Reload();
            {
                SaveBatch batch;
                ChurnCommit::Apply(state, settings, 1);
                out << "firstSaved " << batch.Commit() << "\n";
            }
            const std::string before = TempFolder::Read(file);
            fill();
            engine::LogCapture log;
            int refused = 0;
            for (int n = 2; n <= 5; ++n) {
                SaveBatch batch;
                ChurnCommit::Apply(state, settings, n);
                refused += batch.Commit() ? 0 : 1;
            }
            // A change outside a batch flushes by itself, and fails the same way.
            state.Get<CurrencySavable>()->SetValue(6);
            state.Get<CurrencySavable>()->SetValue(5);
            out << "refused " << refused << "\n";
            out << "errors " << log.Count(engine::LogLevel::Error) << "\n";
            out << "why " << (log.Lines().empty() ? "" : log.Lines().front().text) << "\n";
            out << "intact " << (TempFolder::Read(file) == before) << "\n";
            out << "leftovers " << FilesOtherThan(disk, {"prefs.json", "prefs.json.lock", "filler"}) << "\n";
            std::string mismatch;
            out << "playing " << ChurnCommit::Sequence(state, settings, mismatch) << "\n";
            free();
            out << "savedAgain " << SaveBatch().Commit() << "\n";
            out << "errorsAfter " << log.Count(engine::LogLevel::Error) << "\n";
            // What the next start finds (it only reads: this process holds the lock).
            engine::PreferenceStore next(std::make_shared<engine::FilePrefsBackend>(file));
            out << "reloaded "
                << (next.GetString(GameState::Key) == store.GetString(GameState::Key) &&
                    next.GetString(GameSettings::Key) == store.GetString(GameSettings::Key))
                << "\n";
        });
        if (facts.count("skipped")) {
            MESSAGE("full disk on a tmpfs skipped: " << facts.at("skipped"));
            continue;
        }
        REQUIRE_MESSAGE(facts.count("exception") == 0, facts.at("exception"));
        CHECK(facts.at("firstSaved") == "1");
        CHECK(facts.at("refused") == "4");
        CHECK(facts.at("errors") == "1");
        CHECK(facts.at("why").find(Why(kind)) != std::string::npos);
        CHECK(facts.at("why").find("[FilePrefsBackend]") == 0);
        CHECK(facts.at("intact") == "1");
        CHECK(facts.at("leftovers") == "");
        CHECK(facts.at("playing") == "5");
        CHECK(facts.at("savedAgain") == "1");
        CHECK(facts.at("errorsAfter") == "1");
        CHECK(facts.at("reloaded") == "1");
    }
}
