#pragma once
// Maps a POSIX locale ("fr_FR.UTF-8", "pt_BR", "zh_TW", "C") to the language names the
// localization tables use in their header row ("French", "Portuguese", "ChineseTraditional").
#include <span>
#include <string_view>

namespace engine {

class SystemLanguage {
public:
    // English for "C", "POSIX", an empty value and any language without a name below.
    static std::string_view FromLocale(std::string_view locale);
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG, the order the C library uses for
    // message texts.
    static std::string_view FromEnvironment();
    // The known name spelled exactly as `name` (case-insensitive match), or empty.
    static std::string_view Find(std::string_view name);
    static std::span<const std::string_view> Names();
};

} // namespace engine
