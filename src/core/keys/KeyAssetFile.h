#pragma once
// The format of the key asset, content/KeyManagement/KeyManager.json: one object per KeyManager
// field, holding its scrambled texts by their field names, each as the array of its 16-bit code
// units and its savedKey:
//   {
//     "mediationSdkKey": {"key": {"savedValue": [41377, 41320, ...], "savedKey": 12345}},
//     "eventLogKey": {"androidKey": {...}, "iOSKey": {...}},
//     ...
//   }
// An empty savedValue is a key left unset. The game reads the asset, the key-scramble tool writes it.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/keys/SecureAssetString.h"

class KeyManager;

class KeyAssetFile {
public:
    // Relative to the content root.
    static constexpr const char* FileName = "KeyManagement/KeyManager.json";

    // One scrambled text of the asset, named "wrapper.field" ("eventLogKey.androidKey").
    struct Entry {
        std::string_view wrapper;
        std::string_view field;
        KeyManagement::Internal::SecureAssetString& (*in)(KeyManager& keys);
        const KeyManagement::Internal::SecureAssetString& (*of)(const KeyManager& keys);
        // Added after assets were shipped: an asset without it is whole, the key simply unset.
        bool optional = false;

        std::string Name() const;
    };
    static std::span<const Entry> Entries();
    // nullptr for a name no entry has.
    static const Entry* Find(std::string_view name);

    // Reads text into keys. False when the text is not a JSON object at all: problems then holds one
    // line and keys is untouched. Otherwise true: every entry that is missing, malformed or does not
    // decode stays empty (not configured) and adds one line naming it to problems, and so does every
    // member the format does not know. Lines start with FileName.
    static bool Read(std::string_view text, KeyManager& keys, std::vector<std::string>& problems);
    // The asset's text, every entry present (unset ones empty).
    static std::string Write(const KeyManager& keys);
};
