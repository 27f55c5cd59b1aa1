/*
 * Keeps the loaded languages and the index of the current one as static state shared by every
 * caller. The lookups go through TryInitialize, which parses the tables and picks the device's
 * language once. SetLanguage only moves the index and announces it, and Reset returns everything
 * to the unloaded state.
 */
#include "src/core/localization/LocalizationManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/resources/JsonReader.h"
#include "src/core/events/LocalizationChanged.h"
#include "src/core/localization/LocalizationParser.h"

using Localization::Internal::Language;
using Localization::Internal::LocalizationParser;

void LocalizationManager::TryInitialize() {
    if (initialized) return;
    languages = LocalizationParser::ParseLanguages();
    // Must follow the parse, because detection searches the languages just loaded.
    AutodetectLanguage();
    initialized = true;
}

std::string LocalizationManager::Localize(std::string_view key) {
    TryInitialize();
    // The index is valid even without usable tables, since ParseLanguages then gives one unnamed
    // language.
    const Language::TermMap& terms = languages[currentLanguage].Terms;
    if (auto it = terms.find(key); it != terms.end() && !it->second.empty()) return it->second;
    return std::string(key);
}

std::vector<std::string> LocalizationManager::LocalizeArray(std::string_view key) {
    const std::string text = Localize(key);
    // A translator's text is outside data: it gets the same depth limit as every file we read.
    // Most terms are plain text, so a failed parse is the usual answer and says nothing.
    std::string notAnArray;
    const std::optional<nlohmann::json> parsed = engine::JsonReader::Parse("", text, notAnArray);
    if (parsed && parsed->is_array() &&
        std::all_of(parsed->begin(), parsed->end(), [](const auto& e) { return e.is_string(); }))
        return parsed->get<std::vector<std::string>>();
    return {std::string(key)};
}

const std::string& LocalizationManager::GetCurrentLanguage() {
    TryInitialize();
    // The reference points into the loaded tables, so it does not outlive a Reset.
    return languages[currentLanguage].Name;
}

std::vector<std::string> LocalizationManager::GetSupportedLanguages() {
    TryInitialize();
    std::vector<std::string> names;
    names.reserve(languages.size());
    for (const Language& language : languages)
        names.push_back(language.Name);
    return names;
}

void LocalizationManager::SetLanguage(std::size_t index) {
    // Before the first lookup the list is empty, so every index is refused, 0 included.
    if (index >= languages.size()) {
        engine::Log::Error("LocalizationManager", "there is no language " + std::to_string(index) + " of " +
                                                      std::to_string(languages.size()) +
                                                      "; the language stays");
        return;
    }
    currentLanguage = index;
    // Raised after the index has moved, so listeners that look texts up again get the new
    // language. Choosing the current language again raises it too.
    LocalizationChanged::Raise();
}

void LocalizationManager::AutodetectLanguage() {
    // Stays in force when no name matches the system language.
    currentLanguage = 0;
    const std::string& system = engine::Application::systemLanguage();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i].Name == system) {
            currentLanguage = i;
            return;
        }
    }
}

void LocalizationManager::Reset() {
    initialized = false;
    languages.clear();
    currentLanguage = 0;
}
