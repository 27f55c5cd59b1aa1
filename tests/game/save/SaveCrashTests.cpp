// The saves against SIGKILL: a child (tools/save-churn) commits sequence numbers through the savable
// sets, the file store and its lock, acknowledging each commit on a pipe, and is killed at random
// moments, some of them while it starts and sets aside an unreadable document planted for it.
// After every kill the saves must load whole, hold one commit, and have lost nothing acknowledged.
// STILT_CRASH_KILLS sets the number of kills (scripts/crash-test runs 1,000 and more).
#include <doctest/doctest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tools/save-churn/ChurnCommit.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::prefs_test::TempFolder;
using Clock = std::chrono::steady_clock;

constexpr int DefaultKills = 50;
// Every this many rounds the document of the game state gets an element it cannot read.
constexpr int PlantEvery = 7;
constexpr int ChildTimeoutMs = 20000;
// The longest wait after the child's start before the kill, in microseconds.
constexpr int LongestCommitWindow = 60000;

int KillsWanted() {
    const char* text = std::getenv("STILT_CRASH_KILLS");
    const int kills = text ? std::atoi(text) : 0;
    return kills > 0 ? kills : DefaultKills;
}

// The child process and what it said on its pipe.
class ChurnChild {
public:
    ChurnChild(const fs::path& dataDir, const fs::path& log) {
        int fds[2];
        REQUIRE(::pipe2(fds, O_CLOEXEC) == 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        std::string exe = STILT_SAVE_CHURN_EXE, dir = dataDir.string();
        char* argv[] = {exe.data(), dir.data(), nullptr};
        const int error = ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out = fds[0];
        REQUIRE_MESSAGE(error == 0, "cannot start " << exe);
    }
    ~ChurnChild() {
        if (pid > 0) Kill();
        if (out >= 0) ::close(out);
    }
    ChurnChild(const ChurnChild&) = delete;
    ChurnChild& operator=(const ChurnChild&) = delete;

    // Waits for the line of tag; false when the child ended or said nothing in time.
    bool WaitFor(char tag) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(ChildTimeoutMs);
        while (!Seen(tag)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd ready{out, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
            if (!ReadSome()) return false;
        }
        return true;
    }
    // SIGKILL, then everything the child wrote before it died. False when it had ended by itself.
    bool Kill() {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        while (ReadSome()) {
        }
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    int loaded = -2; // what the child found at its start (-1: a mix; -2: it did not say)
    int lastAcknowledged = 0;
    int exitCode = -1;

private:
    bool Seen(char tag) const { return tag == 'S' ? loaded != -2 : lastAcknowledged > 0; }
    bool ReadSome() {
        char buffer[4096];
        const ssize_t count = ::read(out, buffer, sizeof buffer);
        if (count <= 0) return false;
        pending.append(buffer, static_cast<std::size_t>(count));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const int n = std::atoi(pending.c_str() + 2);
            if (pending[0] == 'S') loaded = n;
            if (pending[0] == 'A') lastAcknowledged = n;
        }
        return true;
    }

    pid_t pid = -1;
    int out = -1;
    std::string pending;
};

bool LockIsFree(const fs::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// The n-th key the serializer keeps an unreadable document of the game state under.
std::string KeptKey(int n) {
    std::string key = std::string(GameState::Key) + ".corrupt";
    return n > 1 ? key + "." + std::to_string(n) : key;
}

bool KeptAside(engine::PreferenceStore& store, const std::string& document) {
    for (int n = 1; const std::string* kept = store.FindString(KeptKey(n)); ++n)
        if (*kept == document) return true;
    return false;
}

void DropKeptAside(engine::PreferenceStore& store) {
    for (int n = 1; store.HasKey(KeptKey(n)); ++n)
        store.DeleteKey(KeptKey(n));
    store.Flush();
}

struct Verdict {
    int sequence = -1;
    std::string problem; // empty: the saves passed
};

// Loads the saves as the next start of the game would and checks them; the store is closed after.
Verdict LoadAndCheck(const fs::path& dataDir, int lastAcknowledged, const std::string& planted) {
    Verdict verdict;
    auto fail = [&](std::string problem) {
        if (verdict.problem.empty()) verdict.problem = std::move(problem);
    };
    if (!LockIsFree(dataDir / "prefs.json.lock")) fail("the lock file is missing or still held");
    {
        engine::LogCapture log;
        engine::PreferenceStore& store =
            engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>(
                std::make_shared<engine::FilePrefsBackend>(dataDir / "prefs.json")));
        if (store.LoadStatus() != engine::PrefsBackend::LoadResult::Loaded) fail("the store did not load");
        if (!store.SavingOffReason().empty()) fail("saving is off: " + store.SavingOffReason());
        const bool plantedInPlace = !planted.empty() && store.GetString(GameState::Key) == planted;
        std::string mismatch;
        {
            SavableSet state(GameState::Key), settings(GameSettings::Key);
            verdict.sequence = ChurnCommit::Sequence(state, settings, mismatch);
        }
        const int n = verdict.sequence;
        if (n < 0) fail("a mix of commits: " + mismatch);
        if (n >= 0 && n < lastAcknowledged)
            fail("commit " + std::to_string(lastAcknowledged) + " was acknowledged, the saves hold " +
                 std::to_string(n));
        if (n > lastAcknowledged + 1)
            fail("the saves hold " + std::to_string(n) + ", beyond the commit in flight");
        // Setting the planted document aside is the one error a start may report.
        if (log.Count(engine::LogLevel::Error) != (plantedInPlace ? 1 : 0))
            fail("errors at the start: " + (log.Lines().empty() ? std::string() : log.Lines().front().text));
        if (!planted.empty()) {
            if (!KeptAside(store, planted)) fail("the unreadable document was not kept aside");
            DropKeptAside(store);
        }
    }
    engine::PreferenceStore::SetCurrent(nullptr);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dataDir))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    if (files != std::vector<std::string>{"prefs.json", "prefs.json.lock"})
        fail("left files behind (" + std::to_string(files.size()) + " in the folder)");
    return verdict;
}

// Adds an element the game cannot read to the stored game state; returns the planted document.
std::string PlantUnreadableElement(const fs::path& dataDir) {
    engine::PreferenceStore store(std::make_shared<engine::FilePrefsBackend>(dataDir / "prefs.json"));
    std::string document = store.GetString(GameState::Key);
    REQUIRE(document.size() > 2);
    document.insert(document.size() - 1, ",\n  42\n");
    store.SetString(GameState::Key, document);
    REQUIRE(store.Flush());
    return document;
}

} // namespace

TEST_CASE("saves killed at random moments load whole, hold one commit and lose nothing acknowledged") {
    TempFolder folder;
    const fs::path dataDir = folder.Path() / "data";
    const fs::path childLog = folder.Path() / "save-churn.log";
    fs::create_directory(dataDir);
    const int kills = KillsWanted();
    const unsigned seed = std::random_device{}();
    INFO("seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);

    int verified = 0, lost = 0, newerCommits = 0, killsDone = 0;
    std::string planted;
    for (int round = 0; round < kills; ++round) {
        INFO("round " << round);
        if (round > 0 && round % PlantEvery == 0) planted = PlantUnreadableElement(dataDir);
        ChurnChild child(dataDir, childLog);
        // One kill in four, and every other one after a planted element, may land in the start.
        const bool duringStart = percent(random) < (planted.empty() ? 25 : 50);
        if (round == 0) {
            REQUIRE_MESSAGE(child.WaitFor('A'), "the child made no first commit; see " << childLog);
        } else if (!duringStart) {
            REQUIRE_MESSAGE(child.WaitFor('S'), "the child did not start; see " << childLog);
            ::usleep(static_cast<useconds_t>(random() % LongestCommitWindow));
        } else {
            ::usleep(static_cast<useconds_t>(random() % LongestCommitWindow));
        }
        const bool killed = child.Kill();
        REQUIRE_MESSAGE(killed,
                        "the child ended by itself with code " << child.exitCode << "; see " << childLog);
        ++killsDone;
        if (child.loaded >= 0 && child.loaded != verified) {
            ++lost;
            FAIL_CHECK("the child loaded " << child.loaded << " where " << verified << " was saved");
        }
        const int acknowledged = std::max(verified, child.lastAcknowledged);
        const Verdict verdict = LoadAndCheck(dataDir, acknowledged, planted);
        if (!verdict.problem.empty()) {
            ++lost;
            FAIL_CHECK(verdict.problem);
        }
        if (verdict.sequence > verified) ++newerCommits;
        if (verdict.sequence >= 0) verified = verdict.sequence;
        planted.clear();
    }
    MESSAGE("kills: " << killsDone << ", stores lost: " << lost
                      << ", kills after a newer commit: " << newerCommits << ", last commit " << verified);
    CHECK(lost == 0);
    // Most kills must land after fresh commits, or the test proves little.
    CHECK(newerCommits * 2 >= killsDone);

    engine::PreferenceStore::SetCurrent(nullptr);
    GameState::Default().Reload();
    GameSettings::Default().Reload();
}
