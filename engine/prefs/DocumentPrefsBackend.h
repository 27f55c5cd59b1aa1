#pragma once
// Keeps the preferences as one document (PrefsJson) under one name of a DocumentStorage: the
// browser's localStorage. Each save replaces the document in a single write, so a page reloaded at
// any moment finds the last complete one.
// A document that cannot be read is copied to "<name>.corrupt-<UTC time>[-N]" (never over an
// earlier copy), reported with one error, and the store starts empty; while it cannot be copied,
// saving is refused rather than overwriting it. A storage that is full or refused (a quota, private
// mode) is reported with one warning and saving goes off: the game plays on from memory, and what
// was stored before stays as it was.
#include <memory>
#include <string>

#include "engine/prefs/DocumentStorage.h"
#include "engine/prefs/PrefsBackend.h"

namespace engine {

class DocumentPrefsBackend final : public PrefsBackend {
public:
    DocumentPrefsBackend(std::shared_ptr<DocumentStorage> storage, std::string name);

    LoadResult Load(PrefMap& out) override;
    bool Save(const PrefMap& values) override;
    std::string SavingOffReason() const override { return savingOff; }

private:
    void TurnSavingOff(DocumentStorage::Status status, const char* doing);
    // The name the unreadable document was copied to; empty when it could not be copied.
    std::string KeepAside(const std::string& document);

    std::shared_ptr<DocumentStorage> storage;
    std::string name;
    std::string text; // reused between saves
    std::string savingOff;
};

} // namespace engine
