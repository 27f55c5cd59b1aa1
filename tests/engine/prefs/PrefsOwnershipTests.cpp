// Who may write the store: one live process at a time, and nobody on a folder that refuses writes.
// The other process of each case is a forked child, so the lock is held by a real second process.
#include "engine/core/Log.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"

#include "TempFolder.h"

#include <doctest/doctest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

using namespace engine;
using prefs_test::TempFolder;

namespace {

constexpr uid_t Nobody = 65534;

PreferenceStore Open(const std::filesystem::path& file) {
    return PreferenceStore(std::make_shared<FilePrefsBackend>(file));
}

int WaitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs body in a child process as a user who may not write into a folder with mode 0555 (root may
// write anywhere); returns body's result, a mask of the checks that failed.
int InChildWithoutRoot(const std::function<int()>& body) {
    pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            _exit(255);
        _exit(body());
    }
    return WaitFor(child);
}

} // namespace

TEST_CASE("FilePrefsBackend: while another process owns the store, a second one leaves its temporary files "
          "alone and plays with saving off") {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.json";
    {
        PreferenceStore store = Open(file);
        store.SetInt("coins", 5);
        REQUIRE(store.Flush());
    }
    int ready[2], go[2];
    REQUIRE(::pipe(ready) == 0);
    REQUIRE(::pipe(go) == 0);
    pid_t child = ::fork();
    REQUIRE(child >= 0);
    if (child == 0) {
        // The first copy: owns the store, has a save in flight, and saves again when told to.
        PreferenceStore store = Open(file);
        TempFolder::Write(folder.Path() / ("prefs.json.tmp-" + std::to_string(::getpid()) + "-0"),
                          "in flight");
        char byte = 1;
        if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) _exit(2);
        store.SetInt("coins", 6);
        _exit(store.Flush() ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    const auto inFlight = folder.Path() / ("prefs.json.tmp-" + std::to_string(child) + "-0");
    {
        LogCapture log;
        PreferenceStore second = Open(file);
        CHECK(second.LoadStatus() == PrefsBackend::LoadResult::Loaded);
        CHECK(second.GetInt("coins") == 5);
        CHECK(std::filesystem::exists(inFlight));
        CHECK(second.SavingOffReason() ==
              "another copy of the game is using the data directory " + folder.Path().string());
        CHECK(log.Count(LogLevel::Warning) == 1);
        CHECK(log.Contains(LogLevel::Warning, "[FilePrefsBackend] another copy of the game is using the data "
                                              "directory " +
                                                  folder.Path().string() + ": playing on with saving off"));
        second.SetInt("coins", 99);
        CHECK_FALSE(second.Flush());
        CHECK_FALSE(second.Flush());
        CHECK(log.Lines().size() == 1);
    }
    CHECK(::write(go[1], &byte, 1) == 1);
    ::close(go[1]);
    ::close(ready[0]);
    REQUIRE(started);
    CHECK(WaitFor(child) == 0);

    // The first copy's save landed, the second's never did; the next owner clears the leftover.
    LogCapture log;
    PreferenceStore next = Open(file);
    CHECK(next.GetInt("coins") == 6);
    CHECK(next.SavingOffReason().empty());
    CHECK(log.Lines().empty());
    CHECK(folder.FileNames() == std::vector<std::string>{"prefs.json", "prefs.json.lock"});
}

TEST_CASE("FilePrefsBackend: a read-only folder is said once and the store plays on with saving off") {
    enum Failed { Value = 1, Reason = 2, Refused = 4, LogLines = 8, Unchanged = 16 };
    struct Case {
        const char* name;
        bool readOnlyAtStart;
    };
    for (const Case c :
         {Case{"read-only from the start", true}, Case{"made read-only while playing", false}}) {
        CAPTURE(c.name);
        TempFolder folder;
        const auto file = folder.Path() / "prefs.json";
        {
            PreferenceStore store = Open(file);
            store.SetInt("coins", 5);
            REQUIRE(store.Flush());
        }
        const std::string before = TempFolder::Read(file);
        // Root's child becomes nobody, who must own the folder and its files to use them.
        if (::geteuid() == 0)
            for (const auto& path : {folder.Path(), file, folder.Path() / "prefs.json.lock"})
                REQUIRE(::chown(path.c_str(), Nobody, Nobody) == 0);
        ::chmod(folder.Path().c_str(), c.readOnlyAtStart ? 0555 : 0755);
        const int failed = InChildWithoutRoot([&] {
            LogCapture log;
            PreferenceStore store = Open(file);
            if (!c.readOnlyAtStart) ::chmod(folder.Path().c_str(), 0555);
            int mask = store.GetInt("coins") == 5 ? 0 : Value;
            store.SetInt("coins", 6);
            if (store.Flush()) mask |= Refused;
            store.SetInt("coins", 7);
            if (store.Flush()) mask |= Refused;
            if (store.SavingOffReason() != "the data directory " + folder.Path().string() + " is read-only")
                mask |= Reason;
            if (log.Lines().size() != 1 ||
                !log.Contains(LogLevel::Warning, "is read-only: playing on with saving off"))
                mask |= LogLines;
            if (TempFolder::Read(file) != before) mask |= Unchanged;
            return mask;
        });
        ::chmod(folder.Path().c_str(), 0755);
        INFO("failed checks (1 value, 2 reason, 4 refused, 8 log, 16 unchanged): " << failed);
        CHECK(failed == 0);
    }
}
