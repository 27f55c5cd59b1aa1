#pragma once
// The game's door to the preference store for its few loose keys. Setters neither flush nor
// announce anything; Delete and DeleteAll raise PrefsChanged, on which the savable sets reload.
#include <string>
#include <string_view>

class Prefs {
public:
    Prefs() = delete;

    // Writes the store to permanent storage.
    static void Save();

    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    // Kept as an int: 1 for true, 0 for false. Only a stored 1 reads as true.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);

    static void Delete(std::string_view key);
    static void DeleteAll();
};
