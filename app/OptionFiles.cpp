/*
 * Each check answers with an empty string when the path will do, or with one line that starts with
 * the path. CheckInput opens the file and inspects the open descriptor; the other two only query
 * the path and create nothing. CheckOutput passes the parent folder to CheckFolder and puts its
 * own path in front of the answer.
 */
#include "OptionFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

} // namespace

std::string OptionFiles::CheckInput(const std::string& path) {
    // Non-blocking, so that a pipe with no writer answers at once instead of holding the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return path + ": cannot be read: " + ErrnoText(errno);
    struct stat info {};
    // Kept before close, which may overwrite errno.
    int statError = ::fstat(fd, &info) == 0 ? 0 : errno;
    ::close(fd);
    if (statError) return path + ": cannot be read: " + ErrnoText(statError);
    if (S_ISDIR(info.st_mode)) return path + ": is a folder, not a file";
    if (!S_ISREG(info.st_mode)) return path + ": is not a regular file";
    return {};
}

std::string OptionFiles::CheckOutput(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return path + ": is a folder, not a file";
    fs::path folder = fs::path(path).parent_path();
    // A bare name such as "run.json" has no parent part and means the current folder.
    if (folder.empty()) return {};
    if (std::string problem = CheckFolder(folder.string()); !problem.empty()) return path + ": " + problem;
    return {};
}

std::string OptionFiles::CheckFolder(const std::string& path) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // A missing folder also sets ec; it passes here to get the plainer text below.
    if (ec && ec != std::errc::no_such_file_or_directory) return path + ": " + ec.message();
    if (!fs::exists(status)) return path + ": no such folder";
    if (!fs::is_directory(status)) return path + ": is not a folder";
    return {};
}
