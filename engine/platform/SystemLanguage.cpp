/*
 * Turns a locale into a language name in two steps: the text is cut into a language code and its
 * qualifiers, then the code is looked up in a table, with Chinese decided separately from script
 * and region. FromEnvironment only picks which variable to feed into FromLocale. Returned names
 * point at string literals and not at the input, so they outlive the locale text. The tables are
 * constant, so no call depends on an earlier one.
 */
#include "engine/platform/SystemLanguage.h"

#include <cstdlib>

namespace engine {
namespace {

constexpr std::string_view English = "English";

// clang-format off
constexpr std::string_view AllNames[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
    "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
    "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Unknown"};

// Several codes may share one name, as "he" and "iw" do; the name must be spelled as in AllNames
// for Find to recognise it.
struct Code {
    std::string_view code;
    std::string_view name;
};

// ISO 639 codes, including the older ones some systems still report (iw, in, no, sh).
constexpr Code Codes[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"}, {"eu", "Basque"}, {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"}, {"cs", "Czech"}, {"da", "Danish"}, {"nl", "Dutch"}, {"en", "English"},
    {"et", "Estonian"}, {"fo", "Faroese"}, {"fi", "Finnish"}, {"fr", "French"}, {"de", "German"},
    {"el", "Greek"}, {"he", "Hebrew"}, {"iw", "Hebrew"}, {"hu", "Hungarian"}, {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"},
    {"lv", "Latvian"}, {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"nn", "Norwegian"}, {"no", "Norwegian"},
    {"pl", "Polish"}, {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"},
    {"sk", "Slovak"}, {"sl", "Slovenian"}, {"es", "Spanish"}, {"sv", "Swedish"}, {"th", "Thai"},
    {"tr", "Turkish"}, {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};
// clang-format on

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whole strings must match: the three-letter "fra" does not match "fr" and so ends as English in
// FromLocale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The script decides when given ("Hans", "Hant"); otherwise the regions that write traditional
// characters do; plain "zh" is simplified.
std::string_view Chinese(std::string_view qualifiers) {
    // Only remembered, not returned at once, because a script may still follow: "HK-Hans" is
    // simplified although HK alone means traditional.
    bool traditionalRegion = false;
    while (!qualifiers.empty()) {
        std::size_t end = qualifiers.find_first_of("_-");
        // On the last part `end` is npos, and substr then takes everything that is left.
        std::string_view part = qualifiers.substr(0, end);
        if (EqualsIgnoringCase(part, "hans")) return "ChineseSimplified";
        if (EqualsIgnoringCase(part, "hant")) return "ChineseTraditional";
        for (std::string_view region : {"tw", "hk", "mo"})
            if (EqualsIgnoringCase(part, region)) traditionalRegion = true;
        if (end == std::string_view::npos) break;
        qualifiers.remove_prefix(end + 1);
    }
    return traditionalRegion ? "ChineseTraditional" : "ChineseSimplified";
}

} // namespace

std::string_view SystemLanguage::FromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 tags ("zh-Hant-TW") split the same way.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // "pt_BR.UTF-8" has become "pt_BR" by now and splits into "pt" and "BR"; "C.UTF-8" has become
    // "C", which has no table entry and falls through to English.
    std::size_t split = locale.find_first_of("_-");
    std::string_view language = locale.substr(0, split);
    // The npos case needs its own branch: npos + 1 wraps to 0, and the language itself would be
    // taken as a qualifier.
    std::string_view qualifiers =
        split == std::string_view::npos ? std::string_view{} : locale.substr(split + 1);
    // Handled before the table, which has no "zh" entry, because the code alone cannot tell the
    // two written forms apart.
    if (EqualsIgnoringCase(language, "zh")) return Chinese(qualifiers);
    for (const Code& entry : Codes)
        if (EqualsIgnoringCase(language, entry.code)) return entry.name;
    return English;
}

std::string_view SystemLanguage::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset, so the next one is tried.
        if (value && *value) return FromLocale(value);
    }
    return English;
}

// Accepts more than FromLocale can return: "Chinese" and "Unknown" are known names here, but no
// locale maps to them.
std::string_view SystemLanguage::Find(std::string_view name) {
    for (std::string_view known : AllNames)
        if (EqualsIgnoringCase(known, name)) return known;
    // No fallback to English here, so a caller can tell an unknown name from a known one.
    return {};
}

std::span<const std::string_view> SystemLanguage::Names() {
    return AllNames;
}

} // namespace engine
