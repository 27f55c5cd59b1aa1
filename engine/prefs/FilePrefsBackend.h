#pragma once
// Keeps the preferences in one JSON file (prefs.json in the data directory).
// Saving never leaves a half-written file: the new contents go to a temporary file next to it,
// which is synced, renamed over the old one, and the directory is synced. A file that cannot be
// read is renamed to "<name>.corrupt-<UTC time>[-N]" (never over an earlier one), reported with
// one error, and the store starts empty; while it cannot be moved aside, saving is refused rather
// than overwriting it.
// A save that fails (a full disk) leaves the old file as it was and is reported once; the saves that
// fail the same way after it say nothing more, and the first that works again says so.
// One copy of the game owns the store at a time: it holds an advisory lock on "<name>.lock" next
// to the file for as long as the backend lives, and only the owner removes the temporary files a
// crash left behind (another live copy may be about to rename its own). A second copy on the same
// folder, or any copy on a read-only folder, plays on with saving off and says so once.
#include "engine/prefs/PrefsBackend.h"

#include <filesystem>
#include <string>

namespace engine {

class FilePrefsBackend final : public PrefsBackend {
public:
    explicit FilePrefsBackend(std::filesystem::path path);
    ~FilePrefsBackend() override;
    FilePrefsBackend(const FilePrefsBackend&) = delete;
    FilePrefsBackend& operator=(const FilePrefsBackend&) = delete;

    LoadResult Load(PrefMap& out) override;
    bool Save(const PrefMap& values) override;
    std::string SavingOffReason() const override { return savingOff; }

    const std::filesystem::path& Path() const { return path; }

private:
    // Takes the lock unless it is held or saving is off; the owner then removes leftovers. A folder
    // that does not exist yet is left for the first save, which makes it and comes back here.
    void TakeOwnership();
    void TurnSavingOff(std::string reason);
    // Logs a failed save, unless the save before failed with the same error.
    void ReportFailure(int error, const std::string& message);
    // Returns 0 or the errno of the failure.
    int KeepAside(std::string& keptName);
    // Returns 0 or the errno of the failure, with problem saying which step failed.
    int WriteTemporary(const std::string& temporary, std::string& problem);
    void RemoveLeftoverTemporaries();
    std::filesystem::path Directory() const;
    std::string TemporaryPrefix() const;

    std::filesystem::path path;
    std::string text; // reused between saves
    unsigned temporaryCounter = 0;
    bool mustKeepAside = false;
    int failingError = 0; // the errno of the failure reported last; 0 after a save that worked
    int lockFd = -1;
    std::string savingOff;
};

} // namespace engine
