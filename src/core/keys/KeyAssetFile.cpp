/*
 * Reads and writes the key asset as JSON, both driven by one table, AllEntries, which ties each
 * wrapper and field name to a SecureAssetString inside a KeyManager. Read parses the text, fills
 * the table's entries through ReadEntry and then has ReportUnknown list the names the table lacks.
 * Problems with single entries are collected as text and do not stop the read, so one bad key does
 * not cost the others. Write walks the same table and builds the text by hand.
 */
#include "src/core/keys/KeyAssetFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "src/core/keys/KeyManager.h"

using KeyManagement::Internal::MobileKeyPair;
using KeyManagement::Internal::SecureAssetString;
using KeyManagement::Internal::UniversalKey;
using nlohmann::json;

namespace {

// Both member pointers are template arguments, so each wrapper and field pair becomes a plain
// function whose address fits Entry::in.
template <auto Wrapper, auto Field> SecureAssetString& In(KeyManager& keys) {
    return (keys.*Wrapper).*Field;
}
// The const twin of In, stored in Entry::of, lets Write work on a const KeyManager.
template <auto Wrapper, auto Field> const SecureAssetString& Of(const KeyManager& keys) {
    return (keys.*Wrapper).*Field;
}
// The names are given apart from the member pointers and nothing compares the two, so a new table
// row must keep them in agreement.
template <auto Wrapper, auto Field>
constexpr KeyAssetFile::Entry Make(std::string_view wrapper, std::string_view field, bool optional = false) {
    return {wrapper, field, &In<Wrapper, Field>, &Of<Wrapper, Field>, optional};
}

constexpr auto UniversalField = &UniversalKey::key;
constexpr auto AndroidField = &MobileKeyPair::androidKey;
constexpr auto IOSField = &MobileKeyPair::iOSKey;

// In the order of KeyManager's fields, which is also the order the asset is written in.
constexpr std::array<KeyAssetFile::Entry, 11> AllEntries = {
    Make<&KeyManager::localizationGameSheet, UniversalField>("localizationGameSheet", "key"),
    Make<&KeyManager::eventLogKey, AndroidField>("eventLogKey", "androidKey"),
    Make<&KeyManager::eventLogKey, IOSField>("eventLogKey", "iOSKey"),
    Make<&KeyManager::mediationSdkKey, UniversalField>("mediationSdkKey", "key"),
    Make<&KeyManager::mediationInterstitialKey, AndroidField>("mediationInterstitialKey", "androidKey"),
    Make<&KeyManager::mediationInterstitialKey, IOSField>("mediationInterstitialKey", "iOSKey"),
    Make<&KeyManager::mediationRewardedKey, AndroidField>("mediationRewardedKey", "androidKey"),
    Make<&KeyManager::mediationRewardedKey, IOSField>("mediationRewardedKey", "iOSKey"),
    Make<&KeyManager::attributionKey, UniversalField>("attributionKey", "key"),
    Make<&KeyManager::appStoreAppId, UniversalField>("appStoreAppId", "key"),
    Make<&KeyManager::analyticsCollectorUrl, UniversalField>("analyticsCollectorUrl", "key", true),
};

// Where("eventLogKey.iOSKey") gives "KeyManagement/KeyManager.json: eventLogKey.iOSKey: ", ready
// for the problem text.
std::string Where(std::string_view name) {
    return std::string(KeyAssetFile::FileName).append(": ").append(name).append(": ");
}

// Names from the file go into messages escaped, so a message stays one readable line.
std::string Quote(std::string_view text) {
    // The replace handler substitutes invalid UTF-8, where the default one would make dump throw.
    return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// The problem with one scrambled text, or an empty string when it decoded into out.
std::string ReadEntry(const json& entry, SecureAssetString& out) {
    if (!entry.is_object()) return "expected an object with savedValue and savedKey";
    auto units = entry.find("savedValue");
    auto key = entry.find("savedKey");
    if (units == entry.end() || !units->is_array())
        return "savedValue: expected an array of 16-bit code units";
    if (key == entry.end() || !key->is_number_integer()) return "savedKey: expected an integer";
    // Signed and unsigned numbers are compared in their own 64-bit types, so a value above the
    // int64 range cannot wrap to a negative one and pass. 3000000000, for example, fails the upper
    // bound of 2147483647.
    const bool fits =
        key->is_number_unsigned()
            ? key->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int32_t>::max())
            : key->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                  key->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) return "savedKey: " + key->dump() + " is outside the 32-bit range";
    // Units are gathered in a local value, so out stays as it was on every error return.
    SecureAssetString read({}, key->get<std::int32_t>());
    for (std::size_t i = 0; i < units->size(); ++i) {
        const json& unit = (*units)[i];
        // An unsigned value too large for int64 converts to a negative number and is refused by
        // the first range test.
        if (!unit.is_number_integer() || unit.get<std::int64_t>() < 0 || unit.get<std::int64_t>() > 0xFFFF)
            return "savedValue[" + std::to_string(i) + "]: expected a 16-bit code unit (0 to 65535), got " +
                   unit.dump();
        read.savedValue.push_back(static_cast<char16_t>(unit.get<std::int64_t>()));
    }
    std::string plain;
    std::size_t bad = 0;
    // This decode is only a trial: plain is dropped, and the message gives the index of the bad
    // unit, not any key text.
    if (!read.TryGetValue(plain, &bad))
        return "does not decode: unit " + std::to_string(bad) + " unscrambles to an unpaired surrogate";
    out = std::move(read);
    return {};
}

bool IsWrapper(std::string_view name) {
    return std::any_of(AllEntries.begin(), AllEntries.end(),
                       [&](const auto& e) { return e.wrapper == name; });
}

void ReportUnknown(const json& root, std::vector<std::string>& problems) {
    for (const auto& [name, wrapper] : root.items()) {
        if (!IsWrapper(name)) {
            // An unknown wrapper gets this one line; its members are not listed as well.
            problems.push_back(std::string(KeyAssetFile::FileName) + ": " + Quote(name) + ": unknown entry");
            continue;
        }
        if (!wrapper.is_object()) continue; // reported with its entries
        for (const auto& [field, value] : wrapper.items())
            if (!KeyAssetFile::Find(name + "." + field))
                problems.push_back(Where(name) + Quote(field) + ": unknown entry");
    }
}

void AppendEntry(const SecureAssetString& text, std::string& out) {
    out += "{\"savedValue\": [";
    // The cast makes each unit a decimal number: units 65 and 66 with savedKey 7 become
    // {"savedValue": [65, 66], "savedKey": 7}.
    for (std::size_t i = 0; i < text.savedValue.size(); ++i)
        out.append(i ? ", " : "").append(std::to_string(static_cast<unsigned>(text.savedValue[i])));
    out += "], \"savedKey\": " + std::to_string(text.savedKey) + "}";
}

} // namespace

std::string KeyAssetFile::Entry::Name() const {
    return std::string(wrapper).append(".").append(field);
}

std::span<const KeyAssetFile::Entry> KeyAssetFile::Entries() {
    return AllEntries;
}

// Compares the parts in place instead of joining them. For "eventLogKey.iOSKey" the length must be
// 11 + 1 + 6 = 18 with the dot at index 11; testing the length first keeps that index in range.
// The result points into the static table, so it stays valid and is not the caller's to free.
const KeyAssetFile::Entry* KeyAssetFile::Find(std::string_view name) {
    for (const Entry& entry : AllEntries)
        if (name.size() == entry.wrapper.size() + 1 + entry.field.size() && name.starts_with(entry.wrapper) &&
            name[entry.wrapper.size()] == '.' && name.ends_with(entry.field))
            return &entry;
    return nullptr;
}

bool KeyAssetFile::Read(std::string_view text, KeyManager& keys, std::vector<std::string>& problems) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        problems.push_back(std::string(FileName) + ": not valid JSON");
        return false;
    }
    if (!root.is_object()) {
        problems.push_back(std::string(FileName) + ": expected an object of keys, got " + root.type_name());
        return false;
    }
    for (const Entry& entry : AllEntries) {
        SecureAssetString& target = entry.in(keys);
        // Cleared first, so a KeyManager that is read into again keeps no old key when its entry
        // is missing or bad; ReadEntry writes target only on success.
        target = SecureAssetString();
        auto wrapper = root.find(entry.wrapper);
        std::string problem;
        if (wrapper == root.end()) {
            // Covers only an absent wrapper; one that is present without its field is still
            // reported as missing.
            if (entry.optional) continue;
            problem = "missing";
        } else if (!wrapper->is_object()) {
            problem = std::string("expected an object holding ") + std::string(entry.field);
        } else {
            auto field = wrapper->find(entry.field);
            problem = field == wrapper->end() ? "missing" : ReadEntry(*field, target);
        }
        if (!problem.empty())
            problems.push_back(Where(entry.Name()) + problem + "; that key is not configured");
    }
    // Runs after the table pass, so problems with known entries are listed before unknown names.
    ReportUnknown(root, problems);
    return true;
}

std::string KeyAssetFile::Write(const KeyManager& keys) {
    std::string out = "{";
    for (std::size_t i = 0; i < AllEntries.size(); ++i) {
        const Entry& entry = AllEntries[i];
        // Looking at the neighbours is enough because the rows of one wrapper stand together. For
        // eventLogKey, androidKey opens the object and iOSKey closes it; a wrapper with one field
        // does both. Rows of a wrapper set apart would write its name twice.
        const bool opens = i == 0 || AllEntries[i - 1].wrapper != entry.wrapper;
        const bool closes = i + 1 == AllEntries.size() || AllEntries[i + 1].wrapper != entry.wrapper;
        // Names go out unescaped, so those in the table must need no JSON escaping.
        if (opens) out.append(i ? ",\n  \"" : "\n  \"").append(entry.wrapper).append("\": {");
        out.append(opens ? "\n    \"" : ",\n    \"").append(entry.field).append("\": ");
        AppendEntry(entry.of(keys), out);
        if (closes) out += "\n  }";
    }
    return out + "\n}\n";
}
