#include "engine/prefs/FilePrefsBackend.h"

#include "engine/core/Log.h"
#include "engine/prefs/KeptAsideName.h"
#include "engine/prefs/PrefsJson.h"
#include "engine/resources/FileText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

constexpr const char* LogName = "FilePrefsBackend";

int WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t count = ::write(fd, data.data(), data.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data.remove_prefix(static_cast<size_t>(count));
    }
    return 0;
}

int SyncDirectory(const std::filesystem::path& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a directory at all; the rename is then as durable as it gets.
    return error == EINVAL ? 0 : error;
}

// Moves from to the first free candidate name without ever replacing an existing file:
// link() fails with EEXIST where rename() would silently overwrite.
int MoveToFreeName(const std::string& from, const std::string& base, std::string& chosen) {
    for (int attempt = 1; attempt <= KeptAsideName::MaxAttempts; ++attempt) {
        chosen = KeptAsideName::Candidate(base, attempt);
        if (::link(from.c_str(), chosen.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? 0 : errno;
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != ENOTSUP && errno != EMLINK && errno != EXDEV) return errno;
        // No hard links on this file system: check, then rename.
        if (::access(chosen.c_str(), F_OK) == 0) continue;
        return ::rename(from.c_str(), chosen.c_str()) == 0 ? 0 : errno;
    }
    return EEXIST;
}

// What a folder that refuses to be written answers, whoever asks.
bool IsReadOnlyError(int error) {
    return error == EROFS || error == EACCES || error == EPERM;
}

} // namespace

FilePrefsBackend::FilePrefsBackend(std::filesystem::path path) : path(std::move(path)) {}

FilePrefsBackend::~FilePrefsBackend() {
    if (lockFd >= 0) ::close(lockFd);
}

PrefsBackend::LoadResult FilePrefsBackend::Load(PrefMap& out) {
    out.clear();
    TakeOwnership();
    std::string problem;
    if (int error = ReadWholeFile(path, text)) {
        if (error == ENOENT) return LoadResult::Missing;
        problem = "cannot be read: " + ReadErrorText(error);
    } else if (PrefsJson::Read(text, out, problem)) {
        return LoadResult::Loaded;
    }
    text.clear();
    if (!savingOff.empty()) {
        // Not ours to move: the copy that owns the store, or a writable folder, keeps it aside.
        Log::Error(LogName, path.string() + ": unreadable (" + problem +
                                "); started with empty preferences and left it where it is");
        return LoadResult::Unreadable;
    }
    std::string keptName;
    if (int error = KeepAside(keptName)) {
        mustKeepAside = true;
        Log::Error(LogName, path.string() + ": unreadable (" + problem + ") and could not be kept aside (" +
                                ErrnoText(error) +
                                "); started with empty preferences and will not overwrite it");
    } else {
        Log::Error(LogName, path.string() + ": unreadable (" + problem + "); kept it as " + keptName +
                                " and started with empty preferences");
    }
    return LoadResult::Unreadable;
}

bool FilePrefsBackend::Save(const PrefMap& values) {
    if (!savingOff.empty()) return false;
    std::error_code ignored;
    std::filesystem::create_directories(Directory(), ignored);
    TakeOwnership();
    if (!savingOff.empty()) return false;
    if (mustKeepAside) {
        std::string keptName;
        if (int error = KeepAside(keptName)) {
            Log::Error(LogName, path.string() + ": not saved: the unreadable file could not be kept aside (" +
                                    ErrnoText(error) + ")");
            return false;
        }
        mustKeepAside = false;
        if (!keptName.empty())
            Log::Warning(LogName, path.string() + ": kept the unreadable file as " + keptName);
    }

    PrefsJson::Write(values, text);
    std::string problem;
    std::string temporary =
        TemporaryPrefix() + std::to_string(::getpid()) + "-" + std::to_string(++temporaryCounter);
    if (int error = WriteTemporary(temporary, problem)) {
        ::unlink(temporary.c_str());
        // The folder became read-only while the game ran: one word now, not one per save.
        if (IsReadOnlyError(error))
            TurnSavingOff("the data directory " + Directory().string() + " is read-only");
        else
            ReportFailure(error, path.string() + ": not saved: " + problem);
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        ReportFailure(error, path.string() + ": not saved: cannot replace it: " + ErrnoText(error));
        return false;
    }
    if (int error = SyncDirectory(Directory())) {
        ReportFailure(error,
                      path.string() + ": saved, but its folder could not be synced: " + ErrnoText(error));
        return false;
    }
    if (failingError != 0) Log::Info(LogName, path.string() + ": saved again");
    failingError = 0;
    return true;
}

void FilePrefsBackend::ReportFailure(int error, const std::string& message) {
    // A full disk fails every save of the run the same way: said once, again only when it changes.
    if (error == failingError) return;
    failingError = error;
    Log::Error(LogName, message);
}

int FilePrefsBackend::WriteTemporary(const std::string& temporary, std::string& problem) {
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        problem = "cannot create " + temporary + ": " + ErrnoText(error);
        return error;
    }
    int error = WriteAll(fd, text);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) problem = "cannot write " + temporary + ": " + ErrnoText(error);
    return error;
}

void FilePrefsBackend::TakeOwnership() {
    if (lockFd >= 0 || !savingOff.empty()) return;
    const std::filesystem::path directory = Directory();
    const std::string readOnly = "the data directory " + directory.string() + " is read-only";
    // Asked first, as the lock file may be writable in a folder that is not, or on a read-only mount.
    if (::access(directory.c_str(), W_OK) != 0) {
        if (IsReadOnlyError(errno)) TurnSavingOff(readOnly);
        return;
    }
    // Read-only is enough for flock, so a lock file made by another user of the folder still serves.
    int fd = ::open((path.string() + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (IsReadOnlyError(errno)) TurnSavingOff(readOnly);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            TurnSavingOff("another copy of the game is using the data directory " + directory.string());
        // A file system without locks: saving stays on, and leftovers stay where they are.
        return;
    }
    lockFd = fd;
    RemoveLeftoverTemporaries();
}

void FilePrefsBackend::TurnSavingOff(std::string reason) {
    savingOff = std::move(reason);
    Log::Warning(LogName, savingOff + ": playing on with saving off");
}

int FilePrefsBackend::KeepAside(std::string& keptName) {
    int error = MoveToFreeName(path.string(), KeptAsideName::For(path.string()), keptName);
    // Someone removed it in the meantime: there is nothing left to protect.
    if (error == ENOENT && ::access(path.c_str(), F_OK) != 0) {
        keptName.clear();
        return 0;
    }
    return error;
}

void FilePrefsBackend::RemoveLeftoverTemporaries() {
    std::error_code error, ignored;
    std::string prefix = path.filename().string() + ".tmp-";
    for (std::filesystem::directory_iterator it(Directory(), error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix)) std::filesystem::remove(it->path(), ignored);
    }
}

std::filesystem::path FilePrefsBackend::Directory() const {
    std::filesystem::path directory = path.parent_path();
    return directory.empty() ? std::filesystem::path(".") : directory;
}

std::string FilePrefsBackend::TemporaryPrefix() const {
    return path.string() + ".tmp-";
}

} // namespace engine
