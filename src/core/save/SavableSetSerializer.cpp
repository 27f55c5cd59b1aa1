/*
 * Turns a set's savables into JSON text and back, through the preference store. Writing builds the
 * text piece by piece with the Append helpers; reading parses it and, for each element, finds the
 * class by "$type", creates a fresh savable and fills it. The content kind of the class chooses
 * the cast in both directions, so Write and Read must agree on the kinds and on the member names.
 * Loading can also change the store: what Read reports as unreadable is copied to another key
 * before the entry under the set's own key is deleted or rewritten.
 */
#include "src/core/save/SavableSetSerializer.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsJson.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/JsonText.h"
#include "src/core/save/DictionarySavable.h"
#include "src/core/save/SavableTypeRegistry.h"
#include "src/core/save/SaveBatch.h"
#include "src/core/save/SingleValueSavable.h"

namespace SaveSystem::Internal {
namespace {

using Json = nlohmann::json;

constexpr std::string_view TypeMember = "$type";

// The names of the two members a savable writes, from its property and field names.
struct MemberNames {
    // "Value" comes through the rule unchanged, while "dictionary" becomes "Dictionary". Reading
    // looks members up by these same strings, so a change to the rule would make stored values
    // look missing and load as defaults.
    std::string value = SavableSetSerializer::ResolvePropertyName("Value");
    std::string dictionary = SavableSetSerializer::ResolvePropertyName("dictionary");
    // What precedes each value in the document, built once.
    std::string valuePrefix = ",\n    \"" + value + "\": ";
    std::string dictionaryPrefix = ",\n    \"" + dictionary + "\": ";
};

const MemberNames& Members() {
    static const MemberNames names;
    return names;
}

// Keys, string values and type names all pass through here, so the UTF-8 check covers them all.
void AppendString(std::string& out, std::string_view text) {
    if (!engine::PrefsJson::IsValidUtf8(text)) {
        // JSON cannot carry broken UTF-8: replacement characters keep the document readable.
        out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    engine::AppendJsonString(out, text);
}

void AppendValue(std::string& out, bool value) {
    out += value ? "true" : "false";
}

void AppendValue(std::string& out, int value) {
    engine::AppendJsonInt(out, value);
}

void AppendValue(std::string& out, const std::string& value) {
    AppendString(out, value);
}

// Writes the entries in the map's own order, with the comma before each one but the first, so none
// trails. An int map with a = 1 and b = 2 gives two lines, indented by six spaces, between the
// braces; an empty map gives {} on the same line.
template <class Map> void AppendDictionary(std::string& out, const Map& map) {
    if (map.empty()) {
        out += "{}";
        return;
    }
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) out += ",\n";
        first = false;
        out += "      ";
        // Keys are collectible ids, designer data: written exactly as they are, not through the
        // member-name rule, so every id comes back unchanged.
        AppendString(out, key);
        out += ": ";
        AppendValue(out, value);
    }
    out += "\n    }";
}

template <class V> void AppendSingleValue(std::string& out, const Savable& savable) {
    const auto& single = static_cast<const SingleValueSavable<V>&>(savable);
    const V& value = single.value(); // read even when left out: writing initialises every savable
    // A null string leaves an object with just its "$type"; ReadSingleValue finds no member there
    // and the savable comes back at its default.
    if (single.isNull()) return;
    out += Members().valuePrefix;
    AppendValue(out, value);
}

bool TryRead(const Json& json, bool& out) {
    if (!json.is_boolean()) return false;
    out = json.get<bool>();
    return true;
}

// Accepts whole numbers that fit an int; 5.0 is held as a float and is refused. The unsigned case
// goes first because the library counts unsigned numbers as integers too: 18446744073709551615
// read as a signed 64-bit value would become -1 and pass the range check below.
bool TryRead(const Json& json, int& out) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(value);
        return true;
    }
    if (!json.is_number_integer()) return false;
    const auto value = json.get<std::int64_t>();
    if (value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool TryRead(const Json& json, std::string& out) {
    if (!json.is_string()) return false;
    out = json.get_ref<const std::string&>();
    return true;
}

// A missing or null member leaves the savable at its default (and uninitialised).
template <class V> bool ReadSingleValue(Savable& savable, const Json& element) {
    auto member = element.find(Members().value);
    if (member == element.end() || member->is_null()) return true;
    V value{};
    if (!TryRead(*member, value)) return false;
    // The savable is fresh, so this first assignment raises no SavableChanged; otherwise a load
    // would make the sets rewrite their documents halfway through.
    static_cast<SingleValueSavable<V>&>(savable).SetValue(std::move(value));
    return true;
}

// Fills the savable's own map in place, so a refused entry leaves those before it already
// inserted. ReadElement then drops the savable, and none of it reaches the set. With {"a": 1, "b":
// "x"} for an int map, the whole element fails.
template <class Map> bool ReadDictionary(Map& map, const Json& element) {
    auto member = element.find(Members().dictionary);
    if (member == element.end() || member->is_null()) return true;
    if (!member->is_object()) return false;
    for (auto entry = member->begin(); entry != member->end(); ++entry) {
        if (entry->is_null()) continue;
        typename Map::mapped_type value{};
        if (!TryRead(*entry, value)) return false;
        map.insert_or_assign(entry.key(), std::move(value));
    }
    return true;
}

// Each text completes the phrase "does not hold ..." that ReadElement puts into the error.
const char* ContentDescription(SavableContent content) {
    switch (content) {
    case SavableContent::Bool:
        return "a boolean \"Value\"";
    case SavableContent::Int:
        return "a 32-bit integer \"Value\"";
    case SavableContent::String:
        return "a string \"Value\"";
    case SavableContent::BoolDictionary:
        return "a \"Dictionary\" of booleans";
    case SavableContent::IntDictionary:
        return "a \"Dictionary\" of 32-bit integers";
    case SavableContent::StringDictionary:
        return "a \"Dictionary\" of strings";
    }
    return "content of its kind";
}

// The savable an element holds; out.savable stays empty for an element of a class we do not know.
// False, with what is wrong, for an element that cannot be read. readMembers fills a fresh savable
// (it needs the serializer's access to the dictionaries).
template <class ReadMembers>
bool ReadElement(const Json& element, const SavableTypeRegistry& registry, ReadMembers readMembers,
                 StoredSavable& out, std::string& problem) {
    if (!element.is_object()) return problem = "is not an object", false;
    auto typeMember = element.find(TypeMember);
    if (typeMember == element.end() || !typeMember->is_string()) return problem = "names no \"$type\"", false;
    // A class that no longer exists (or never did): its element is dropped, the rest loads.
    const SavableType* type = registry.Resolve(typeMember->get_ref<const std::string&>());
    // True with out untouched: Read sees the empty savable and skips the element without counting
    // it as a problem.
    if (!type) return true;
    std::shared_ptr<Savable> savable = type->create();
    // out is assigned only after the members were read, so a half-filled savable is never handed
    // back.
    if (!readMembers(*savable, type->content, element)) {
        problem = "(" + std::string(type->name) + ") does not hold " + ContentDescription(type->content);
        return false;
    }
    out = {std::move(savable), type};
    return true;
}

} // namespace

SavableSetSerializer::SavableSetSerializer(std::string key) : preferenceKey(std::move(key)) {}

std::string SavableSetSerializer::ResolvePropertyName(std::string_view name) {
    std::string resolved(name);
    // Plain ASCII arithmetic, so the document's member names do not depend on the locale; other
    // characters stay as they are.
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (resolved.size() < 2) {
        for (char& c : resolved)
            c = upper(c);
    } else {
        resolved[0] = upper(resolved[0]);
    }
    return resolved;
}

void SavableSetSerializer::Write(const SavableList& savables, std::string& out) {
    out.clear();
    if (savables.empty()) {
        out += "[]";
        return;
    }
    out += '[';
    bool first = true;
    for (const StoredSavable& stored : savables) {
        out += first ? "\n  {\n    \"" : ",\n  {\n    \"";
        first = false;
        out += TypeMember;
        out += "\": ";
        AppendString(out, stored.type->typeName);
        const Savable& savable = *stored.savable;
        // The kind was derived from the class itself at registration, which is what makes each
        // cast below match the real object. A new kind needs a case here and in Read; without one
        // here, its savables would be written as a bare "$type".
        switch (stored.type->content) {
        case SavableContent::Bool:
            AppendSingleValue<bool>(out, savable);
            break;
        case SavableContent::Int:
            AppendSingleValue<int>(out, savable);
            break;
        case SavableContent::String:
            AppendSingleValue<std::string>(out, savable);
            break;
        case SavableContent::BoolDictionary:
            out += Members().dictionaryPrefix;
            AppendDictionary(out,
                             static_cast<const DictionarySavable<std::string, bool>&>(savable).dictionary);
            break;
        case SavableContent::IntDictionary:
            out += Members().dictionaryPrefix;
            AppendDictionary(out,
                             static_cast<const DictionarySavable<std::string, int>&>(savable).dictionary);
            break;
        case SavableContent::StringDictionary:
            out += Members().dictionaryPrefix;
            AppendDictionary(
                out, static_cast<const DictionarySavable<std::string, std::string>&>(savable).dictionary);
            break;
        }
        out += "\n  }";
    }
    out += "\n]";
}

void SavableSetSerializer::Serialize(const SavableList& savables) {
    Write(savables, document);
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    // The store gets the new text even inside a batch, so a reload during one finds the latest
    // values; only the flush waits.
    store.SetString(preferenceKey, std::string_view(document));
    if (!SaveBatch::IsOpen()) store.Flush();
}

// Calling this can change the store: an entry that is not text, or text that cannot be fully read,
// is set aside before the list is returned.
SavableList SavableSetSerializer::Deserialize() {
    SavableList savables;
    const engine::PrefValue* entry = engine::PreferenceStore::Current().FindValue(preferenceKey);
    if (!entry) return savables;
    const std::string* stored = std::get_if<std::string>(entry);
    if (!stored) {
        SetAsideWhole(std::holds_alternative<int>(*entry) ? "it holds an integer, not a document"
                                                          : "it holds a number, not a document");
        return savables;
    }
    std::string problems;
    switch (Read(*stored, savables, problems)) {
    case ReadResult::Read:
        break;
    case ReadResult::SomeUnread:
        SetAsideElements(savables, problems);
        break;
    case ReadResult::Unreadable:
        SetAsideWhole(problems);
        break;
    }
    return savables;
}

SavableSetSerializer::ReadResult SavableSetSerializer::Read(std::string_view document, SavableList& out,
                                                            std::string& problems) {
    out.clear();
    problems.clear();
    // Empty text counts as a set with no savables, not as damage, so nothing is set aside for it.
    if (document.empty()) return ReadResult::Read;

    std::optional<Json> root = engine::JsonReader::Parse("", document, problems);
    if (!root) return ReadResult::Unreadable;
    if (!root->is_array()) {
        problems = "its root is not an array";
        return ReadResult::Unreadable;
    }

    // Fills a fresh savable from its element; false when the element does not have its shape.
    auto readMembers = [](Savable& savable, SavableContent content, const Json& element) {
        switch (content) {
        case SavableContent::Bool:
            return ReadSingleValue<bool>(savable, element);
        case SavableContent::Int:
            return ReadSingleValue<int>(savable, element);
        case SavableContent::String:
            return ReadSingleValue<std::string>(savable, element);
        case SavableContent::BoolDictionary:
            return ReadDictionary(static_cast<DictionarySavable<std::string, bool>&>(savable).dictionary,
                                  element);
        case SavableContent::IntDictionary:
            return ReadDictionary(static_cast<DictionarySavable<std::string, int>&>(savable).dictionary,
                                  element);
        case SavableContent::StringDictionary:
            return ReadDictionary(
                static_cast<DictionarySavable<std::string, std::string>&>(savable).dictionary, element);
        }
        return false;
    };

    const SavableTypeRegistry& registry = SavableTypeRegistry::Instance();
    out.reserve(root->size());
    // Counts all elements, skipped ones included, so an error gives the position in the stored
    // array. With a good element, one of an unknown class and a bad one, problems begins with
    // "element 2".
    std::size_t index = 0;
    for (const Json& element : *root) {
        std::string problem;
        StoredSavable read{nullptr, nullptr};
        if (ReadElement(element, registry, readMembers, read, problem)) {
            if (read.savable) out.push_back(std::move(read));
        } else {
            if (!problems.empty()) problems += "; ";
            problems += "element " + std::to_string(index) + " " + problem;
        }
        ++index;
    }
    return problems.empty() ? ReadResult::Read : ReadResult::SomeUnread;
}

// Takes its own copy, so the caller may delete or overwrite the entry afterwards. For a key "s"
// the names tried are s.corrupt, s.corrupt.2, s.corrupt.3 and so on, up to the first that is free
// or already holds this same value. Nothing is flushed here; both callers do that once the main
// entry is dealt with.
std::string SavableSetSerializer::KeepAside(engine::PrefValue original) {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    // Never over an earlier unreadable document, unless it is this very one.
    std::string keptKey;
    for (int n = 1;; ++n) {
        keptKey = preferenceKey + ".corrupt";
        if (n > 1) keptKey.append(".").append(std::to_string(n));
        const engine::PrefValue* kept = store.FindValue(keptKey);
        if (!kept) {
            store.SetValue(keptKey, std::move(original));
            return keptKey;
        }
        if (*kept == original) return keptKey;
    }
}

// The entry under the key must exist, which Deserialize has established before calling.
void SavableSetSerializer::SetAsideWhole(std::string_view problem) {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const std::string keptKey = KeepAside(*store.FindValue(preferenceKey));
    // Out of the way, so a reload does not find it again and the next write starts afresh.
    store.DeleteKey(preferenceKey);
    // One flush covers the copy and the removal, and it happens even while a SaveBatch is open.
    store.Flush();
    engine::Log::Error("SavableSet", "the document under \"" + preferenceKey + "\" cannot be read (" +
                                         std::string(problem) + "); it is kept under \"" + keptKey +
                                         "\" and the set starts empty");
}

// The copy is made first because the write below replaces the original. If the second of three
// elements is bad, the set's key ends up with the other two and the kept key with all three.
void SavableSetSerializer::SetAsideElements(const SavableList& readable, std::string_view problems) {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const std::string keptKey = KeepAside(*store.FindValue(preferenceKey));
    // What could be read is written back at once, so the next start neither finds nor reports the
    // unreadable elements again; the original stays whole under the kept key.
    Write(readable, document);
    // Stored directly, not through Serialize, so the flush follows whether or not a batch is open.
    store.SetString(preferenceKey, std::string_view(document));
    store.Flush();
    engine::Log::Error("SavableSet", preferenceKey + ": " + std::string(problems) +
                                         "; the document is kept under \"" + keptKey +
                                         "\" and those values start from their defaults");
}

} // namespace SaveSystem::Internal
