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
// Elements of an unknown class are skipped silently, elements that do not have the expected shape
// are skipped with a warning; the rest loads. A document that is not a JSON array is kept aside
// under "<key>.corrupt" and the set starts empty, so a damaged save never stops the game.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

    // Rewrites the whole document under the key, then flushes the store.
    void Serialize(const SavableList& savables);
    // The stored document's savables: fresh objects, in document order. Empty when nothing is stored.
    SavableList Deserialize();

    // The member-name rule: the first character upper-cased (a shorter-than-two name whole).
    static std::string ResolvePropertyName(std::string_view name);
    // The document text for savables, into out (whose buffer is reused).
    static void Write(const SavableList& savables, std::string& out);

private:
    void KeepAside(std::string text, std::string_view problem);

    std::string preferenceKey;
    std::string document; // reused between writes
};

} // namespace SaveSystem::Internal
