/*
 * Builds an ItemCollection from JSON text in one pass and registers it as an asset. Parse checks
 * the root and hands each array element to ReadEntry, which reads the plain fields, has the
 * template made from them and only then stores the result. Problems are recorded on the JsonReader
 * rather than returned, so each stage asks Ok() before it goes on. Install adds the file reading
 * and the swap in the AssetDatabase.
 */
#include "src/collection/CollectionLoader.h"

#include <cstddef>
#include <map>
#include <optional>
#include <utility>

#include "engine/resources/JsonReader.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "src/collection/ItemCollection.h"
#include "src/core/assets/AssetDatabase.h"

using engine::JsonReader;

namespace {

constexpr const char* AssetName = "ItemCollection";

// Ids and names come from the file: escaped, so a message stays one readable line.
std::string Quote(std::string_view text) {
    std::string out;
    engine::AppendJsonString(out, text);
    return out;
}

void ReadType(JsonReader& entry, const std::string& quotedId, CollectibleType& out) {
    std::string name;
    if (!entry.String("type", name)) return;
    if (!TryParse(name, out))
        entry.Fail("type", quotedId + " has an unknown kind " + Quote(name) +
                               ": expected None, RewardProgress or Currency");
}

void ReadModel(JsonReader& entry, const std::string& quotedId, const CollectionLoader::TemplateMaker& make,
               CollectibleDefinition& out, engine::Prefab<Player>& made) {
    if (!entry.Has("model")) {
        entry.Fail("model", quotedId + " names no model");
        return;
    }
    if (!entry.String("model", out.model)) return;
    // The maker receives the definition with its other fields already filled in; an empty prefab
    // is its answer for an unknown model.
    made = make(out);
    if (!made) entry.Fail("model", quotedId + " names no model this game has: " + Quote(out.model));
}

// Reads one entry; the ids seen so far, with their indices, catch a repeated one.
void ReadEntry(JsonReader& entry, std::size_t index, std::map<std::string, std::size_t, std::less<>>& seen,
               const CollectionLoader::TemplateMaker& make, ItemCollection& out) {
    if (!entry.Value().is_object()) {
        entry.Fail("expected an object, got " + JsonReader::Excerpt(entry.Value(), 40));
        return;
    }
    // Also needs the object check above, as field names exist only on an object.
    if (!entry.RejectUnknown({"id", "type", "model", "price", "mugShot", "preview"})) return;
    CollectibleDefinition definition;
    if (!entry.String("id", definition.id)) return;
    const std::string quotedId = Quote(definition.id);
    if (definition.id.empty()) {
        entry.Fail("id", "an entry needs an id that is not empty");
        return;
    }
    // If entries 0 and 3 share an id, entry 3 fails and the message points at collectibles[0], the
    // index stored for the first.
    if (auto taken = seen.find(definition.id); taken != seen.end()) {
        entry.Fail("id",
                   "the id " + quotedId + " is taken by collectibles[" + std::to_string(taken->second) + "]");
        return;
    }
    seen.emplace(definition.id, index);
    ReadType(entry, quotedId, definition.type);
    entry.Int("price", definition.price, JsonReader::Presence::Optional);
    // Ok() comes first, so the sign is judged only on an entry without an earlier problem. A price
    // of 0 passes, and one left out stays at the definition's 1000.
    if (entry.Ok() && definition.price < 0)
        entry.Fail("price", quotedId + " has a negative price: " + std::to_string(definition.price));
    entry.String("mugShot", definition.mugShot, JsonReader::Presence::Optional);
    entry.String("preview", definition.preview, JsonReader::Presence::Optional);
    engine::Prefab<Player> made;
    // Last, so the template is made from the whole entry.
    if (entry.Ok()) ReadModel(entry, quotedId, make, definition, made);
    if (!entry.Ok()) return;
    // Both lists grow together and only after the last check, so entries[i] always describes
    // Prefabs[i]. Adding to one alone would pair later definitions with the wrong templates.
    out.entries.push_back(std::move(definition));
    out.Prefabs.push_back(std::move(made));
}

} // namespace

std::unique_ptr<ItemCollection> CollectionLoader::Parse(std::string_view fileName, std::string_view text,
                                                        const TemplateMaker& makeTemplate,
                                                        std::string& error) {
    std::optional<nlohmann::json> document = JsonReader::Parse(fileName, text, error);
    if (!document) return nullptr;
    JsonReader file{std::string(fileName), *document};
    auto collection = std::make_unique<ItemCollection>();
    if (!document->is_object()) {
        file.Fail("expected an object, got " + JsonReader::Excerpt(*document, 40));
    } else if (file.RejectUnknown({"collectibles"})) {
        // Lives for one Parse, so ids must be unique within a file but may repeat those of a
        // collection installed before.
        std::map<std::string, std::size_t, std::less<>> seen;
        file.Array("collectibles", [&](JsonReader& entry, std::size_t index) {
            ReadEntry(entry, index, seen, makeTemplate, *collection);
        });
        // The first entry is the character of a fresh install: without one nobody could run.
        if (file.Ok() && collection->entries.empty())
            file.Fail("collectibles", "must hold at least one collectible");
    }
    // ReadEntry returns nothing, so a bad entry shows here only through the reader. In that case
    // the partly filled collection is dropped with its unique_ptr.
    if (file.Ok()) return collection;
    error = file.Error();
    return nullptr;
}

bool CollectionLoader::Install(const TemplateMaker& makeTemplate, std::string& error) {
    std::string text;
    if (!engine::Resources::ReadText(FileName, text, error)) return false;
    std::unique_ptr<ItemCollection> collection = Parse(FileName, text, makeTemplate, error);
    if (!collection) return false;
    // Removed only now that reading and parsing have succeeded: both failures above return while
    // the earlier collection is still registered. The new one then takes the same name.
    AssetDatabase::Remove(AssetName);
    return AssetDatabase::Add(AssetName, std::move(collection)) != nullptr;
}
