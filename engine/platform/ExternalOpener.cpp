/*
 * Open puts an address through Url::IsAllowed, reaps finished children, copies the configured
 * command, appends the address and spawns the result without waiting for it. The command line and
 * the list of child pids are function-local statics shared by every caller; neither is locked, so
 * calls must not overlap between threads. A pid enters the list after a successful spawn and
 * leaves it through ReapFinished or WaitForAll.
 */
#include "engine/platform/ExternalOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/Url.h"

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;
#endif

namespace engine {
namespace {

std::vector<std::string>& CommandLine() {
    static std::vector<std::string> command{"xdg-open"};
    return command;
}

#if !defined(__EMSCRIPTEN__)
std::vector<pid_t>& Running() {
    static std::vector<pid_t> pids;
    return pids;
}

// Starts argv[0] from PATH with stdin and stdout on /dev/null, so an opener can neither read the
// game's input nor write into its output (the headless exit line is read by tools).
bool Spawn(const std::vector<std::string>& arguments, std::string& error) {
    std::vector<char*> argv;
    // The array borrows the characters of `arguments`, which must stay unchanged until the spawn
    // call returns. The const_cast only satisfies the C signature, since the strings are not
    // modified.
    argv.reserve(arguments.size() + 1);
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The spawn call finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
    // The opener may start a long-lived browser: it must not keep the game's files open.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    pid_t pid = 0;
    int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so the text comes from `result` and not from
    // errno.
    if (result != 0) {
        error = std::strerror(result);
        return false;
    }
    Running().push_back(pid);
    return true;
}
#endif

} // namespace

bool ExternalOpener::Open(std::string_view url) {
    std::string why;
    if (!Url::IsAllowed(url, &why)) {
        Log::Warning("ExternalOpener", "refused to open an address: " + why);
        return false;
    }
#if defined(__EMSCRIPTEN__)
    Log::Warning("ExternalOpener", "there is no desktop opener in a browser build");
    return false;
#else
    // Reaping on each accepted address keeps the pid list from growing over a long session in
    // which nothing else reaps.
    ReapFinished();
    const std::vector<std::string>& command = CommandLine();
    if (command.empty() || command[0].empty()) {
        Log::Warning("ExternalOpener", "no opener program is set");
        return false;
    }
    // A copy, so the address does not stay in the configured command: {"xdg-open"} becomes
    // {"xdg-open", address} for this call alone.
    std::vector<std::string> arguments = command;
    arguments.emplace_back(url);
    std::string error;
    if (!Spawn(arguments, error)) {
        Log::Warning("ExternalOpener", "cannot start " + command[0] + ": " + error);
        return false;
    }
    return true;
#endif
}

void ExternalOpener::SetCommand(std::vector<std::string> programAndArguments) {
    CommandLine() = std::move(programAndArguments);
}

const std::vector<std::string>& ExternalOpener::Command() {
    return CommandLine();
}

void ExternalOpener::ReapFinished() {
#if !defined(__EMSCRIPTEN__)
    auto& pids = Running();
    for (std::size_t i = 0; i < pids.size();) {
        int status = 0;
        // WNOHANG makes waitpid return 0 while the child still runs; that entry is kept and asked
        // about again on the next call.
        pid_t done = waitpid(pids[i], &status, WNOHANG);
        // ECHILD: someone else reaped it already; either way it is no longer ours to wait for.
        if (done == pids[i] || (done < 0 && errno == ECHILD)) {
            // Order does not matter, so the last pid fills the gap and `i` stays put to check it:
            // with 10 finished, {10, 11, 12} becomes {12, 11} and index 0 is looked at again.
            pids[i] = pids.back();
            pids.pop_back();
        } else {
            ++i;
        }
    }
#endif
}

int ExternalOpener::RunningCount() {
#if defined(__EMSCRIPTEN__)
    return 0;
#else
    return static_cast<int>(Running().size());
#endif
}

void ExternalOpener::WaitForAll() {
#if !defined(__EMSCRIPTEN__)
    for (pid_t pid : Running()) {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries again; another error, such as a child
        // already reaped elsewhere, moves on to the next pid.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    Running().clear();
#endif
}

} // namespace engine
