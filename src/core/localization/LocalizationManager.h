#pragma once
// Looks texts up by key in the translation tables of content/Localization. The tables load at the
// first lookup and stay loaded for the life of the process (scene reloads keep them); the
// language is the device's (Application::systemLanguage, which --language overrides), detected
// again at every start and never stored. A key without a text in the current language shows as
// itself, so an untranslated label still reads as something.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/localization/Language.h"

class LocalizationManager {
public:
    LocalizationManager() = delete;

    static constexpr std::string_view ResourcesFolder = "Localization";

    // Loads the tables and detects the language, on the first call only.
    static void TryInitialize();
    // The current language's text for `key`, or `key` itself when it has none or an empty one.
    static std::string Localize(std::string_view key);
    // The text for `key` read as a JSON array of strings; when it is not one, a single element
    // holding the key.
    static std::vector<std::string> LocalizeArray(std::string_view key);
    static const std::string& GetCurrentLanguage();
    static std::vector<std::string> GetSupportedLanguages();
    // Makes languages[index] current and raises LocalizationChanged. Loads nothing: call it after
    // a lookup. An index out of range is logged and changes nothing.
    static void SetLanguage(std::size_t index);
    // The first language named exactly as the system language, else the first one.
    static void AutodetectLanguage();

    static bool isInitialized() { return initialized; }
    // Forgets the tables, for tests and benchmarks: the next lookup loads them again.
    static void Reset();

private:
    static inline bool initialized = false;
    static inline std::vector<Localization::Internal::Language> languages;
    static inline std::size_t currentLanguage = 0;
};
