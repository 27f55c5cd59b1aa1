#pragma once
// The unlocked collectibles, by unique id (game state). Presence of the id is what counts; the
// stored bool is not consulted.
#include <string>
#include <string_view>

#include "src/core/save/DictionarySavable.h"

class CollectionSavable final : public DictionarySavable<std::string, bool> {
public:
    static constexpr const char* ClassName = "CollectionSavable";

    bool IsUnlocked(std::string_view uniqueId) const;
    // Does nothing (and announces nothing) for an id that is already unlocked.
    void Unlock(std::string_view uniqueId);
};
