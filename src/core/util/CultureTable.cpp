/*
 * Holds the culture records as compile-time data and answers lookups by scanning them from the
 * top. Find and ForCurrency compare through SameName, while ForLanguage wants the exact language
 * name and a row marked as default. Current returns the culture stored through Chosen, or else
 * asks the platform for its language and goes through ForLanguage. The lookups hand out references
 * or pointers to the static records, so nothing is copied and callers own nothing. The invariant
 * culture stands outside the table and is the fallback for languages.
 */
#include "src/core/util/CultureTable.h"

#include "engine/platform/Application.h"

namespace {

using Pattern = Culture::CurrencyPattern;

// clang-format off
// name, language, decimal, group, group sizes, currency, symbol, pattern, currency digits, default
constexpr Culture Cultures[] = {
    {"cs-CZ", "Czech",      ",", "\u00A0", 3, 3, "CZK", "K\u010D",   Pattern::NumberSpaceSymbol, 2, true},
    {"da-DK", "Danish",     ",", ".",      3, 3, "DKK", "kr.",       Pattern::NumberSpaceSymbol, 2, true},
    {"de-CH", "German",     ".", "\u2019", 3, 3, "CHF", "CHF",       Pattern::SymbolSpaceNumber, 2, false},
    {"de-DE", "German",     ",", ".",      3, 3, "EUR", "\u20AC",    Pattern::NumberSpaceSymbol, 2, true},
    {"el-GR", "Greek",      ",", ".",      3, 3, "EUR", "\u20AC",    Pattern::NumberSpaceSymbol, 2, true},
    {"en-AU", "English",    ".", ",",      3, 3, "AUD", "$",         Pattern::SymbolNumber,      2, false},
    {"en-CA", "English",    ".", ",",      3, 3, "CAD", "$",         Pattern::SymbolNumber,      2, false},
    {"en-GB", "English",    ".", ",",      3, 3, "GBP", "\u00A3",    Pattern::SymbolNumber,      2, false},
    {"en-IN", "English",    ".", ",",      3, 2, "INR", "\u20B9",    Pattern::SymbolNumber,      2, false},
    {"en-NZ", "English",    ".", ",",      3, 3, "NZD", "$",         Pattern::SymbolNumber,      2, false},
    {"en-US", "English",    ".", ",",      3, 3, "USD", "$",         Pattern::SymbolNumber,      2, true},
    {"es-AR", "Spanish",    ",", ".",      3, 3, "ARS", "$",         Pattern::SymbolSpaceNumber, 2, false},
    {"es-ES", "Spanish",    ",", ".",      3, 3, "EUR", "\u20AC",    Pattern::NumberSpaceSymbol, 2, true},
    {"es-MX", "Spanish",    ".", ",",      3, 3, "MXN", "$",         Pattern::SymbolNumber,      2, false},
    {"fi-FI", "Finnish",    ",", "\u00A0", 3, 3, "EUR", "\u20AC",    Pattern::NumberSpaceSymbol, 2, true},
    {"fr-CA", "French",     ",", "\u00A0", 3, 3, "CAD", "$",         Pattern::NumberSpaceSymbol, 2, false},
    {"fr-FR", "French",     ",", "\u00A0", 3, 3, "EUR", "\u20AC",    Pattern::NumberSpaceSymbol, 2, true},
    {"he-IL", "Hebrew",     ".", ",",      3, 3, "ILS", "\u20AA",    Pattern::NumberSpaceSymbol, 2, true},
    {"hu-HU", "Hungarian",  ",", "\u00A0", 3, 3, "HUF", "Ft",        Pattern::NumberSpaceSymbol, 2, true},
    {"id-ID", "Indonesian", ",", ".",      3, 3, "IDR", "Rp",        Pattern::SymbolNumber,      2, true},
    {"it-IT", "Italian",    ",", ".",      3, 3, "EUR", "\u20AC",    Pattern::NumberSpaceSymbol, 2, true},
    {"ja-JP", "Japanese",   ".", ",",      3, 3, "JPY", "\u00A5",    Pattern::SymbolNumber,      0, true},
    {"ko-KR", "Korean",     ".", ",",      3, 3, "KRW", "\u20A9",    Pattern::SymbolNumber,      0, true},
    {"nb-NO", "Norwegian",  ",", "\u00A0", 3, 3, "NOK", "kr",        Pattern::NumberSpaceSymbol, 2, true},
    {"nl-NL", "Dutch",      ",", ".",      3, 3, "EUR", "\u20AC",    Pattern::SymbolSpaceNumber, 2, true},
    {"pl-PL", "Polish",     ",", "\u00A0", 3, 3, "PLN", "z\u0142",   Pattern::NumberSpaceSymbol, 2, true},
    {"pt-BR", "Portuguese", ",", ".",      3, 3, "BRL", "R$",        Pattern::SymbolSpaceNumber, 2, true},
    {"pt-PT", "Portuguese", ",", "\u00A0", 3, 3, "EUR", "\u20AC",    Pattern::NumberSpaceSymbol, 2, false},
    {"ro-RO", "Romanian",   ",", ".",      3, 3, "RON", "RON",       Pattern::NumberSpaceSymbol, 2, true},
    {"ru-RU", "Russian",    ",", "\u00A0", 3, 3, "RUB", "\u20BD",    Pattern::NumberSpaceSymbol, 2, true},
    {"sv-SE", "Swedish",    ",", "\u00A0", 3, 3, "SEK", "kr",        Pattern::NumberSpaceSymbol, 2, true},
    {"th-TH", "Thai",       ".", ",",      3, 3, "THB", "\u0E3F",    Pattern::SymbolNumber,      2, true},
    {"tr-TR", "Turkish",    ",", ".",      3, 3, "TRY", "\u20BA",    Pattern::SymbolNumber,      2, true},
    {"uk-UA", "Ukrainian",  ",", "\u00A0", 3, 3, "UAH", "\u20B4",    Pattern::NumberSpaceSymbol, 2, true},
    {"vi-VN", "Vietnamese", ",", ".",      3, 3, "VND", "\u20AB",    Pattern::NumberSpaceSymbol, 0, true},
    {"zh-CN", "ChineseSimplified",  ".", ",", 3, 3, "CNY", "\u00A5", Pattern::SymbolNumber,      2, true},
    {"zh-HK", "ChineseTraditional", ".", ",", 3, 3, "HKD", "HK$",    Pattern::SymbolNumber,      2, false},
    {"zh-TW", "ChineseTraditional", ".", ",", 3, 3, "TWD", "$",      Pattern::SymbolNumber,      2, true},
};
// clang-format on

constexpr Culture InvariantCulture{"", "", ".", ",", 3, 3, "", "\u00A4", Pattern::SymbolNumber, 2, false};

// Folds A to Z by arithmetic, independent of the C locale; other bytes pass through unchanged.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Culture names may come with '_' (POSIX) and in any case; currency codes in any case.
bool SameName(std::string_view a, std::string_view b) {
    // Different lengths can't match, and this check also keeps b[i] within bounds in the loop
    // below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Both sides are normalised, so "DE_de" and "de-DE" both become "de-de" and match.
        const char x = a[i] == '_' ? '-' : LowerAscii(a[i]);
        const char y = b[i] == '_' ? '-' : LowerAscii(b[i]);
        if (x != y) return false;
    }
    return true;
}

// Returns a reference to the pointer itself, so SetCurrent and ResetCurrent can assign through it.
// nullptr means that no culture is set and the device's language decides.
const Culture*& Chosen() {
    static const Culture* chosen = nullptr;
    return chosen;
}

} // namespace

std::span<const Culture> CultureTable::All() {
    return Cultures;
}

// Not a row of Cultures, so All doesn't list it and Find("") doesn't return it.
const Culture& CultureTable::Invariant() {
    return InvariantCulture;
}

const Culture* CultureTable::Find(std::string_view name) {
    // Names are unique in the table, so row order doesn't affect this result.
    for (const Culture& culture : Cultures)
        if (SameName(culture.name, name)) return &culture;
    return nullptr;
}

const Culture& CultureTable::ForLanguage(std::string_view language) {
    // Plain "Chinese" is written with simplified characters, as the system language maps it.
    if (language == "Chinese") language = "ChineseSimplified";
    // A language may have several rows, and the flag picks one: "English" passes over en-AU,
    // en-CA, en-GB, en-IN and en-NZ and ends at en-US. Keep a single flagged row per language,
    // since a second one would never be reached. The comparison is case-sensitive, unlike Find.
    for (const Culture& culture : Cultures)
        if (culture.languageDefault && culture.language == language) return culture;
    return InvariantCulture;
}

const Culture* CultureTable::ForCurrency(std::string_view isoCurrencyCode) {
    if (isoCurrencyCode.empty()) return nullptr;
    // Several rows can share a currency, so row order decides the format: EUR gives de-DE, the
    // first euro row, and CAD gives en-CA rather than fr-CA. Inserting or moving rows can
    // therefore change how prices look.
    for (const Culture& culture : Cultures)
        if (SameName(culture.currencyCode, isoCurrencyCode)) return &culture;
    return nullptr;
}

const Culture& CultureTable::Current() {
    // A culture that was set wins over the device. Otherwise the language is asked for on each
    // call and not stored here, so the result follows whatever the platform reports at that
    // moment.
    if (const Culture* chosen = Chosen()) return *chosen;
    return ForLanguage(engine::Application::systemLanguage());
}

void CultureTable::SetCurrent(const Culture& culture) {
    // Keeps the address, not a copy: a temporary passed here would leave Current with a dangling
    // reference.
    Chosen() = &culture;
}

void CultureTable::ResetCurrent() {
    Chosen() = nullptr;
}
