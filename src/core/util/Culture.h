#pragma once
// How one culture writes numbers and money: a compact record the web build ships as it is, in
// place of a platform's localisation library. Texts are UTF-8; spaces inside numbers are no-break
// spaces (U+00A0) so a number never wraps.
#include <string_view>

struct Culture {
    // Where the currency symbol stands beside the number n.
    enum class CurrencyPattern { SymbolNumber, NumberSymbol, SymbolSpaceNumber, NumberSpaceSymbol };

    // "de-DE"; empty for the invariant culture.
    std::string_view name;
    // The localization's language name ("German"); empty for the invariant culture.
    std::string_view language;
    std::string_view decimalSeparator;
    std::string_view groupSeparator;
    // Digits in the group next to the decimal separator, and in every group before it (3 and 2
    // write 12,34,567).
    int groupSize = 3;
    int secondaryGroupSize = 3;
    // ISO 4217 code of the culture's region; empty for the invariant culture.
    std::string_view currencyCode;
    std::string_view currencySymbol;
    CurrencyPattern currencyPattern = CurrencyPattern::SymbolNumber;
    int currencyDigits = 2;
    // The culture a device set to this language formats with when no region is known.
    bool languageDefault = false;
};
