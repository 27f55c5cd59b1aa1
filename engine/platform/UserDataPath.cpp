#include "engine/platform/UserDataPath.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

std::string UserDataPath::Resolve(const std::string& override) {
    if (!override.empty()) return override;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / FolderName).string();
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return (fs::path(home) / ".local" / "share" / FolderName).string();
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    return ((ec ? fs::path("/tmp") : temp) / FolderName).string();
}

bool UserDataPath::Ensure(const std::string& path, std::string& error) {
    // Never the throwing calls: a name over the system's limit or a link loop is a reason to
    // report, not an abort.
    std::error_code ec, typeError;
    fs::create_directories(path, ec);
    if (fs::is_directory(path, typeError)) return true;
    error = ec ? ec.message() : typeError ? typeError.message() : "it exists and is not a directory";
    return false;
}

} // namespace engine
