/*
 * Builds a KeyManager from the key asset and installs it in the AssetDatabase. LoadOnce returns
 * the current instance if there is one, otherwise reads the file and hands its text to LoadText.
 * Both end in Install, even when reading fails.
 */
#include "src/core/keys/KeyManagerLoader.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/keys/KeyAssetFile.h"
#include "src/core/keys/KeyManager.h"

namespace {

constexpr const char* LogName = "KeyManagerLoader";

KeyManager* Install(std::unique_ptr<KeyManager> keys) {
    KeyManager* added = AssetDatabase::Add(KeyManager::Name, std::move(keys));
    // When Add returns null, the caller gets the current instance instead.
    return added ? added : KeyManager::Instance();
}

} // namespace

KeyManager* KeyManagerLoader::LoadOnce() {
    if (KeyManager* loaded = KeyManager::Instance()) return loaded;
    std::string text, error;
    if (!engine::Resources::ReadText(KeyAssetFile::FileName, text, error)) {
        engine::Log::Error(LogName, error + "; no service is configured");
        // An empty KeyManager is installed so that callers still get an object whose keys are all
        // unset.
        return Install(std::make_unique<KeyManager>());
    }
    return LoadText(text);
}

KeyManager* KeyManagerLoader::LoadText(std::string_view text) {
    auto keys = std::make_unique<KeyManager>();
    std::vector<std::string> problems;
    // False means the text was no JSON object and no key was read, hence the wider message ending
    // below.
    const bool read = KeyAssetFile::Read(text, *keys, problems);
    for (const std::string& problem : problems)
        engine::Log::Error(LogName, read ? problem : problem + "; no service is configured");
    return Install(std::move(keys));
}
