#pragma once
// Reads and writes one set's document: an indented JSON array with one object per savable, in set
// order; "$type" first, then "Value" (left out for a null string) or "Dictionary".
//
//   [
//     {
//       "$type": "CurrencySavable, StiltRunner",
//       "Value": 120
//     }
//   ]
//
// Elements of an unknown class are skipped silently; the rest loads. An element that cannot be read
// (not an object, no "$type", a value of the wrong type or range) is never lost: the whole document
// is kept aside under "<key>.corrupt", the error names the key and the element, and that savable
// starts from its default. A document that is not a JSON array, or an entry that is not a document
// at all, is kept aside the same way and the set starts empty, so a damaged save never stops the game.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsBackend.h"
#include "src/core/save/SavableType.h"

class Savable;

namespace SaveSystem::Internal {

struct StoredSavable {
    std::shared_ptr<Savable> savable;
    const SavableType* type;
};
using SavableList = std::vector<StoredSavable>;

class SavableSetSerializer {
public:
    explicit SavableSetSerializer(std::string key);

    const std::string& key() const { return preferenceKey; }

    // Rewrites the whole document under the key, then flushes the store (unless a SaveBatch is open).
    void Serialize(const SavableList& savables);
    // The stored document's savables: fresh objects, in document order. Empty when nothing is stored.
    SavableList Deserialize();

    // How far a document could be read.
    enum class ReadResult {
        Read,       // every element read (those of unknown classes skipped)
        SomeUnread, // out holds the readable elements; problems names the others
        Unreadable  // not a JSON array at all: out is empty; problems says why
    };
    // The savables of document text, as Deserialize reads them from the store, without touching it.
    static ReadResult Read(std::string_view document, SavableList& out, std::string& problems);

    // The member-name rule: the first character upper-cased (a shorter-than-two name whole).
    static std::string ResolvePropertyName(std::string_view name);
    // The document text for savables, into out (whose buffer is reused).
    static void Write(const SavableList& savables, std::string& out);

private:
    // Stores original under "<key>.corrupt" (or the first free "<key>.corrupt.N") unless that very
    // value is kept already; returns the key it is kept under.
    std::string KeepAside(engine::PrefValue original);
    // The stored entry cannot be read at all: kept aside and removed, reported once.
    void SetAsideWhole(std::string_view problem);
    // Some elements cannot be read: the document is kept aside whole, what could be read is written
    // back, and the unreadable elements are reported once.
    void SetAsideElements(const SavableList& readable, std::string_view problems);

    std::string preferenceKey;
    std::string document; // reused between writes
};

} // namespace SaveSystem::Internal
