// A process killed in the middle of a flush must leave a file that loads, holding either the state
// before that flush or the one it was writing. Children flush in a loop and are killed at random.
#include "engine/core/Log.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"

#include "TempFolder.h"

#include <doctest/doctest.h>

#include <csignal>
#include <cstdint>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using prefs_test::TempFolder;

namespace {

constexpr int Kills = 220;
// A slow machine gets more rounds, so enough kills land after a completed flush to prove it progressed.
constexpr int MinNewStates = 20;
constexpr int MaxKills = 800;
constexpr int StatesPerChild = 100000; // far more than a child lives to flush

// Length and bytes both follow from n, so a file that mixes two states or was cut short cannot pass
// for a real one. The quotes, newlines and non-ASCII text make the writer escape as it goes.
std::string Blob(int n) {
    std::string text;
    const auto length = static_cast<size_t>(1000 + (static_cast<long long>(n) * 7919) % 12000);
    std::uint32_t x = static_cast<std::uint32_t>(n) * 2654435761u + 1;
    while (text.size() < length) {
        x = x * 1664525u + 1013904223u;
        switch (x >> 29) {
        case 0:
            text += '"';
            break;
        case 1:
            text += '\n';
            break;
        case 2:
            text += "\xc3\xa9";
            break;
        default:
            text += static_cast<char>('a' + (x >> 24) % 26);
        }
    }
    return text;
}

float Fraction(int n) {
    return static_cast<float>(n % 1000) + 0.25f;
}

// Runs in the forked child: never returns into the test runner.
[[noreturn]] void FlushForever(const std::filesystem::path& file, int firstState, int readyPipe) {
    PreferenceStore store(std::make_shared<FilePrefsBackend>(file));
    const char ready = 1;
    if (::write(readyPipe, &ready, 1) != 1) _exit(4);
    for (int n = firstState;; ++n) {
        store.SetInt("n", n);
        store.SetString("blob", Blob(n));
        store.SetFloat("fraction", Fraction(n));
        if (n % 2 != 0)
            store.SetInt("odd", 1);
        else
            store.DeleteKey("odd");
        if (!store.Flush()) _exit(3);
    }
}

// Starts a child, waits until it is about to flush, lets it run for a random moment and kills it.
void KillFlushingChild(const std::filesystem::path& file, int firstState, int delayMicroseconds) {
    int fds[2];
    REQUIRE(::pipe(fds) == 0);
    pid_t child = ::fork();
    REQUIRE(child >= 0);
    if (child == 0) {
        ::close(fds[0]);
        FlushForever(file, firstState, fds[1]);
    }
    ::close(fds[1]);
    char ready = 0;
    const bool started = ::read(fds[0], &ready, 1) == 1;
    ::close(fds[0]);
    if (started) ::usleep(static_cast<useconds_t>(delayMicroseconds));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    REQUIRE_MESSAGE(started, "the child did not start");
    REQUIRE_MESSAGE(WIFSIGNALED(status), "the child stopped by itself with code " << WEXITSTATUS(status));
}

} // namespace

TEST_CASE("FilePrefsBackend: a flush killed at any moment leaves a file holding a state that was flushed") {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.json";
    const unsigned seed = std::random_device{}();
    INFO("seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(200, 3000);

    int lastSeen = -1;
    int newStatesSeen = 0;
    int round = 0;
    for (; round < MaxKills && (round < Kills || newStatesSeen < MinNewStates); ++round) {
        const int firstState = (round + 1) * StatesPerChild;
        KillFlushingChild(file, firstState, delay(random));

        INFO("round " << round);
        LogCapture log;
        PreferenceStore store(std::make_shared<FilePrefsBackend>(file));
        REQUIRE(log.Count(LogLevel::Error) == 0);
        if (store.LoadStatus() == PrefsBackend::LoadResult::Missing) {
            REQUIRE(lastSeen == -1);
            continue;
        }
        const int n = store.GetInt("n", -1);
        INFO("n " << n);
        // Either nothing new landed, or a state of this very child.
        REQUIRE((n == lastSeen || (n >= firstState && n < firstState + StatesPerChild)));
        REQUIRE(store.GetString("blob") == Blob(n));
        REQUIRE(store.GetFloat("fraction") == Fraction(n));
        REQUIRE(store.HasKey("odd") == (n % 2 != 0));
        if (n != lastSeen) ++newStatesSeen;
        lastSeen = n;
    }
    // Kills must have landed while flushes were in flight, or the test proves nothing.
    MESSAGE(newStatesSeen << " of " << round << " kills found a new state");
    CHECK(newStatesSeen >= MinNewStates);
    // The last load removed whatever temporary file the last kill left.
    CHECK(folder.FileNames() == std::vector<std::string>{"prefs.json", "prefs.json.lock"});
}
