#pragma once
// Where a desktop or headless run keeps the player's data: an explicit override (--data-dir),
// else $XDG_DATA_HOME/StiltRunner, else ~/.local/share/StiltRunner.
#include <string>

namespace engine {

class UserDataPath {
public:
    static constexpr const char* FolderName = "StiltRunner";

    // The directory to use, not yet created. Relative XDG_DATA_HOME values are ignored, as the
    // base directory rules ask; with neither variable usable the temporary directory serves.
    static std::string Resolve(const std::string& override);
    // Creates the directory and its parents; false (with the reason) when that fails.
    static bool Ensure(const std::string& path, std::string& error);
};

} // namespace engine
