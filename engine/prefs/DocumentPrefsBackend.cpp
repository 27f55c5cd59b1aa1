/*
 * Loads the preferences from one named document and writes them back whole, putting the stored
 * text before the ability to save. savingOff carries that decision: Save writes only while it is
 * empty, and once a failure fills it, nothing here clears it again. Load has to come before the
 * first Save, or a damaged document would be replaced before it was copied.
 */
#include "engine/prefs/DocumentPrefsBackend.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/KeptAsideName.h"
#include "engine/prefs/PrefsJson.h"

namespace engine {
namespace {

constexpr const char* LogName = "DocumentPrefsBackend";

// Callers have ruled out Ok by now; whatever is not Full reads as refused.
const char* Why(DocumentStorage::Status status) {
    return status == DocumentStorage::Status::Full ? "is full" : "refused";
}

} // namespace

DocumentPrefsBackend::DocumentPrefsBackend(std::shared_ptr<DocumentStorage> storage, std::string name)
    : storage(std::move(storage)), name(std::move(name)) {}

void DocumentPrefsBackend::TurnSavingOff(DocumentStorage::Status status, const char* doing) {
    savingOff = std::string(storage->Description()) + " " + Why(status) + " (" + doing + " " + name + ")";
    Log::Warning(LogName, savingOff + ": playing on from memory, with saving off");
}

PrefsBackend::LoadResult DocumentPrefsBackend::Load(PrefMap& out) {
    out.clear();
    std::string document;
    DocumentStorage::Status status = storage->Read(name, document);
    if (status == DocumentStorage::Status::Missing) return LoadResult::Missing;
    if (status != DocumentStorage::Status::Ok) {
        TurnSavingOff(status, "reading");
        // The caller sees an ordinary first start; SavingOffReason tells the difference.
        return LoadResult::Missing;
    }
    std::string problem;
    if (PrefsJson::Read(document, out, problem)) return LoadResult::Loaded;
    std::string where = std::string(storage->Description()) + " " + name;
    std::string kept = KeepAside(document);
    if (kept.empty()) {
        // Overwriting the only copy would lose what the player had: saving waits for a fix.
        savingOff = where + " is unreadable and could not be kept aside";
        Log::Error(LogName, where + ": unreadable (" + problem +
                                "), could not be kept aside; started with empty preferences and will not "
                                "overwrite it");
    } else {
        // savingOff stays empty on this path, so the next Save may replace the damaged original.
        Log::Error(LogName, where + ": unreadable (" + problem + "); kept it as " + kept +
                                " and started with empty preferences");
    }
    return LoadResult::Unreadable;
}

// Copies rather than moves, since the storage can only read and write: the original stays under
// its name.
std::string DocumentPrefsBackend::KeepAside(const std::string& document) {
    const std::string first = KeptAsideName::For(name);
    std::string taken;
    for (int attempt = 1; attempt <= KeptAsideName::MaxAttempts; ++attempt) {
        std::string candidate = KeptAsideName::Candidate(first, attempt);
        DocumentStorage::Status status = storage->Read(candidate, taken);
        // Ok means the name is taken. If attempts 1 and 2 are taken and 3 is Missing, the copy
        // goes to the third name.
        if (status == DocumentStorage::Status::Ok) continue;
        if (status == DocumentStorage::Status::Missing &&
            storage->Write(candidate, document) == DocumentStorage::Status::Ok)
            return candidate;
        // Full or Refused concerns the storage, not this name, so trying further names would not
        // help.
        return {};
    }
    return {};
}

bool DocumentPrefsBackend::Save(const PrefMap& values) {
    if (!savingOff.empty()) return false;
    PrefsJson::Write(values, text);
    DocumentStorage::Status status = storage->Write(name, text);
    if (status == DocumentStorage::Status::Ok) return true;
    // One failed write ends saving; later calls return at the first check, without another
    // warning.
    TurnSavingOff(status, "writing");
    return false;
}

} // namespace engine
