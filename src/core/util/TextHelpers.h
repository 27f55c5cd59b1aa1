#pragma once
// Number, money and line texts for the screens, written the way a culture writes them (see
// CultureTable). Rounding is half away from zero, on the float's exact value for GUI numbers and
// on the amount as written in decimal for money (1.005 is a price of 1.005, so it shows 1.01).
// A value that rounds to zero shows no minus sign.
#include <cstddef>
#include <string>
#include <string_view>

#include "src/core/util/Culture.h"

class TextHelpers {
public:
    // The value with group separators and exactly one decimal: 1234.56 -> "1,234.6" (en-US),
    // "1.234,6" (de-DE). NaN is "NaN", infinities "∞" and "-∞".
    static std::string ToGuiString(float value);
    static std::string ToGuiString(float value, const Culture& culture);

    // The text split at its line breaks ('\n', and '\r' of text written elsewhere) without the
    // empty pieces, less the first linesToRemoveNum pieces, joined again with '\n'.
    static std::string RemoveFirstLines(std::string_view text, int linesToRemoveNum);

    // The amount as money of that currency, in the format of the first culture that pays with it
    // (code compared ignoring case): "$1,234.56", "1.234,56 €", "¥1,235". A currency no culture
    // pays with gives the amount with group separators and two decimals in the current culture.
    static std::string ToCurrencyString(double amount, std::string_view isoCurrencyCode);
    // The amount in the culture's own currency format.
    static std::string ToCurrencyString(double amount, const Culture& culture);

    // The decimal number written in fixed notation ("-1234.5678") with the culture's separators,
    // rounded to `decimals` digits.
    static std::string FormatFixed(std::string_view fixedNotation, int decimals, const Culture& culture);
};
