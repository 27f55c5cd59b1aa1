#pragma once
// Reads content/collection.json, the playable characters:
//   {"collectibles": [
//     {"id": "Default", "type": "Currency", "model": "Default", "price": 1000,
//      "mugShot": "mugshot_default", "preview": "preview_default"},
//     ...]}
// id (unique, not empty), type (None, RewardProgress or Currency) and model (a model this game
// can build) are required; price (a whole number from 0, 1000 when left out), mugShot and preview
// are optional. Unknown fields are errors, and so is a file without any entry. The first entry is
// the character of a fresh install.
//
// A problem is one line naming the file and the entry, e.g.
//   collection.json: collectibles[3].model: "Robot" names no model this game has: "Robo"
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Prefab.h"
#include "src/collection/CollectibleDefinition.h"

class ItemCollection;
class Player;

class CollectionLoader {
public:
    // Relative to the content root.
    static constexpr const char* FileName = "collection.json";

    // The template of an entry's model, dressed as the entry's Player; empty when the game has
    // no model of that name.
    using TemplateMaker = std::function<engine::Prefab<Player>(const CollectibleDefinition&)>;

    // nullptr with error on any problem.
    static std::unique_ptr<ItemCollection> Parse(std::string_view fileName, std::string_view text,
                                                 const TemplateMaker& makeTemplate, std::string& error);
    // Reads FileName through engine::Resources and adds the collection to the AssetDatabase in
    // place of one added before. On failure the database is left as it was.
    static bool Install(const TemplateMaker& makeTemplate, std::string& error);
};
