/*
 * Opens a file, checks the open descriptor, then reads it in 16 KiB pieces. Results travel as one
 * int: 0 for success, a positive errno, or one of the negative codes that ReadErrorText knows.
 */
#include "engine/resources/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

namespace engine {
namespace {

// Asks about the descriptor and not the path, so the file checked is the file read, even if the
// path is replaced meanwhile.
int CheckRegular(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return errno;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) return NotARegularFile;
    return static_cast<std::uintmax_t>(info.st_size) > MaxFileBytes ? FileTooLarge : 0;
}

// A failure partway leaves in `out` what was read so far.
int ReadAll(int fd, std::string& out) {
    out.clear();
    char buffer[16384];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            // The file may grow while it is read.
            if (out.size() + static_cast<size_t>(count) > MaxFileBytes) return FileTooLarge;
            out.append(buffer, static_cast<size_t>(count));
        } else if (count == 0) {
            return 0;
        } else if (errno != EINTR) {
            // An interrupted read is not a failure; the loop tries again.
            return errno;
        }
    }
}

} // namespace

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string ReadErrorText(int error) {
    if (error == NotARegularFile) return "not a regular file";
    if (error == FileTooLarge) return "longer than " + std::to_string(MaxFileBytes >> 20) + " MiB";
    return ErrnoText(error);
}

int ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    // Non-blocking, so opening a FIFO without a writer returns at once and fstat can refuse it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    int error = CheckRegular(fd);
    if (error == 0) error = ReadAll(fd, out);
    ::close(fd);
    // The errno was copied into `error` earlier, so close cannot change the result.
    return error;
}

} // namespace engine
