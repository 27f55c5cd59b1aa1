#pragma once
// Keeps the preferences in one JSON file (prefs.json in the data directory).
// Saving never leaves a half-written file: the new contents go to a temporary file next to it,
// which is synced, renamed over the old one, and the directory is synced. A file that cannot be
// read is renamed to "<name>.corrupt-<UTC time>[-N]" (never over an earlier one), reported with
// one error, and the store starts empty; while it cannot be moved aside, saving is refused rather
// than overwriting it. Temporary files left by a crash are removed on load.
#include "engine/prefs/PrefsBackend.h"

#include <filesystem>
#include <string>

namespace engine {

class FilePrefsBackend final : public PrefsBackend {
public:
    explicit FilePrefsBackend(std::filesystem::path path);

    LoadResult Load(PrefMap& out) override;
    bool Save(const PrefMap& values) override;

    const std::filesystem::path& Path() const { return path; }

private:
    // Returns 0 or the errno of the failure.
    int KeepAside(std::string& keptName);
    bool WriteTemporary(const std::string& temporary, std::string& problem);
    void RemoveLeftoverTemporaries();
    std::filesystem::path Directory() const;
    std::string TemporaryPrefix() const;

    std::filesystem::path path;
    std::string text; // reused between saves
    unsigned temporaryCounter = 0;
    bool mustKeepAside = false;
};

} // namespace engine
