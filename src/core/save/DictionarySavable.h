#pragma once
// A savable holding a map. The whole map is always part of the document; every Add and Remove
// raises SavableChanged.
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "src/core/events/SavableChanged.h"
#include "src/core/save/Savable.h"

namespace SaveSystem::Internal {
class SavableSetSerializer;
}

template <class Key, class Value> class DictionarySavable : public Savable {
public:
    using Map = std::map<Key, Value, std::less<>>;

    template <class K> bool TryGetValue(const K& key, Value& out) const {
        auto it = dictionary.find(key);
        if (it == dictionary.end()) return false;
        out = it->second;
        return true;
    }
    // Every entry, for reports and tools; changes go through Add and Remove.
    const Map& Entries() const { return dictionary; }

protected:
    DictionarySavable() = default;

    // The key must be new: a caller that may repeat a key checks first.
    void Add(Key key, Value value) {
        if (!dictionary.emplace(std::move(key), std::move(value)).second) {
            engine::Log::Error("DictionarySavable", "Add of a key that is already present: nothing changed");
            return;
        }
        SavableChanged::Raise(weak_from_this().lock());
    }
    // Announced even when the key was absent.
    template <class K> void Remove(const K& key) {
        auto it = dictionary.find(key);
        if (it != dictionary.end()) dictionary.erase(it);
        SavableChanged::Raise(weak_from_this().lock());
    }

    Map dictionary;

private:
    friend class SaveSystem::Internal::SavableSetSerializer;
};
