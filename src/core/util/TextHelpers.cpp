/*
 * Formats numbers and money by working on decimal text instead of doing floating-point arithmetic.
 * A value first becomes plain digits, through ExactText for GUI floats or WrittenText for amounts;
 * FormatFixed then rounds those with Round, groups the integer part and adds the culture's
 * separators. Currency formatting finally places the symbol and moves the minus sign to the front.
 * NaN and infinities are answered by NonFinite before any of this, since the digit code expects
 * finite numbers. RemoveFirstLines stands apart from that path.
 */
#include "src/core/util/TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "src/core/util/CultureTable.h"

namespace {

// A rounded number before culture is applied: integer has at least one digit and no needless
// leading zeros, and fraction has exactly the requested number of digits.
struct RoundedDigits {
    bool negative = false;
    std::string integer;
    std::string fraction;
};

// Half away from zero on the written digits: the first digit dropped decides, since the text is
// the exact value.
RoundedDigits Round(std::string_view text, int decimals) {
    RoundedDigits out;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        out.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Negative decimals count as none.
    const auto kept = static_cast<std::size_t>(std::max(decimals, 0));
    std::string digits = whole.empty() ? std::string("0") : std::string(whole);
    digits.append(fraction.substr(0, std::min(kept, fraction.size())));
    // Pads short fractions with zeros, so the last `kept` characters of digits are always the
    // fraction: "1.5" to 2 decimals is held as "150".
    digits.append(kept - std::min(kept, fraction.size()), '0');
    if (fraction.size() > kept && fraction[kept] >= '5') {
        // Carries through trailing nines. "9.96" to 1 decimal starts as "99"; the dropped 6 turns
        // it into "00", the carry runs off the front and a 1 is inserted, giving "100", which
        // splits into "10" and "0".
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    out.integer = digits.substr(0, digits.size() - kept);
    out.fraction = digits.substr(digits.size() - kept);
    const std::size_t leading = out.integer.find_first_not_of('0');
    out.integer = leading == std::string::npos ? std::string("0") : out.integer.substr(leading);
    // A value that rounds to zero is no negative number on a screen.
    if (out.integer == "0" && out.fraction.find_first_not_of('0') == std::string::npos) out.negative = false;
    return out;
}

std::string Grouped(std::string_view digits, const Culture& culture) {
    std::vector<std::string_view> groups;
    std::size_t end = digits.size();
    int size = culture.groupSize;
    // Cuts groups from the right, and the strict comparison leaves at least one digit in front, so
    // "123" gets no leading separator. With sizes 3 and 2, "1234567" yields "567", then "34", and
    // "12" remains: 12,34,567. A size of 0 ends the grouping.
    while (size > 0 && end > static_cast<std::size_t>(size)) {
        groups.push_back(digits.substr(end - static_cast<std::size_t>(size), static_cast<std::size_t>(size)));
        end -= static_cast<std::size_t>(size);
        size = culture.secondaryGroupSize;
    }
    std::string out(digits.substr(0, end));
    // The groups were collected from right to left, so they are appended in reverse.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        out += culture.groupSeparator;
        out += *group;
    }
    return out;
}

std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) return std::string("NaN");
    if (std::isinf(value)) return std::string(value < 0 ? "-\u221E" : "\u221E");
    return std::nullopt;
}

// Every digit of the float's value (a float has at most 149 of them after the point).
std::string ExactText(float value) {
    char buffer[256];
    // The largest float has 39 integer digits, so with sign, point and 150 decimals the text fits
    // the buffer.
    const int length = std::snprintf(buffer, sizeof buffer, "%.150f", static_cast<double>(value));
    return std::string(buffer, static_cast<std::size_t>(std::max(length, 0)));
}

// "-1.2345e+03" as "-1234.5": the shortest text may come in scientific notation.
std::string FixedNotation(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos) return std::string(text);
    int exponent = 0;
    std::string_view power = text.substr(e + 1);
    // std::from_chars accepts a leading minus but not a plus, so "+03" would fail to parse.
    if (!power.empty() && power.front() == '+') power.remove_prefix(1);
    std::from_chars(power.data(), power.data() + power.size(), exponent);
    std::string_view mantissa = text.substr(0, e);
    std::string out;
    if (!mantissa.empty() && mantissa.front() == '-') {
        out = "-";
        mantissa.remove_prefix(1);
    }
    const std::size_t point = mantissa.find('.');
    std::string digits(mantissa.substr(0, point));
    if (point != std::string_view::npos) digits.append(mantissa.substr(point + 1));
    // The point stands after this many digits of `digits`.
    const long long at =
        static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point) + exponent;
    // Three cases for where the point falls. "1.5e-05" has digits "15" and at = -4, giving
    // 0.000015; "1e+03" has at = 4 and is filled up to 1000; "1.2345e+03" also has at = 4, which
    // lies inside the digits and gives 1234.5.
    if (at <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-at), '0');
        out += digits;
    } else if (at >= static_cast<long long>(digits.size())) {
        out += digits;
        out.append(static_cast<std::size_t>(at) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(at));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(at));
    }
    return out;
}

// The shortest decimal that reads back as this double: the amount as it was written. Through the
// C library, since not every standard library of the builds converts floating-point text.
std::string WrittenText(double value) {
    char buffer[64];
    // Tries growing precision until the text reads back equal; 17 significant digits are enough
    // for any finite double. 1000 already succeeds at precision 1, as "1e+03", which is why the
    // result goes through FixedNotation.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return FixedNotation(buffer);
}

} // namespace

std::string TextHelpers::FormatFixed(std::string_view fixedNotation, int decimals, const Culture& culture) {
    const RoundedDigits rounded = Round(fixedNotation, decimals);
    std::string out = rounded.negative ? "-" : "";
    out += Grouped(rounded.integer, culture);
    // With no decimals the separator is left out as well.
    if (!rounded.fraction.empty()) {
        out += culture.decimalSeparator;
        out += rounded.fraction;
    }
    return out;
}

std::string TextHelpers::ToGuiString(float value) {
    return ToGuiString(value, CultureTable::Current());
}

std::string TextHelpers::ToGuiString(float value, const Culture& culture) {
    if (auto text = NonFinite(value)) return *text;
    // Rounds the float's exact value, so only true ties count as halves: 0.25f shows 0.3, while
    // 1.05f, stored slightly below 1.05, shows 1.0.
    return FormatFixed(ExactText(value), 1, culture);
}

std::string TextHelpers::RemoveFirstLines(std::string_view text, int linesToRemoveNum) {
    std::string out;
    int skipped = 0;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Empty lines are dropped and don't count as removed ones. This also absorbs "\r\n", where
        // the cut at '\r' leaves an empty line before '\n': "a\r\n\r\nb\nc" with 1 line to remove
        // becomes "b\nc".
        if (line.empty()) continue;
        if (skipped < linesToRemoveNum) {
            ++skipped;
            continue;
        }
        // The separator goes between kept lines, so the result has no trailing line break.
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

std::string TextHelpers::ToCurrencyString(double amount, std::string_view isoCurrencyCode) {
    // A known currency is written the way its own culture writes it, separators included, not the
    // current one: EUR amounts follow de-DE.
    if (const Culture* culture = CultureTable::ForCurrency(isoCurrencyCode))
        return ToCurrencyString(amount, *culture);
    if (auto text = NonFinite(amount)) return *text;
    // For an unknown code the current culture supplies the separators, and the text carries
    // neither symbol nor code.
    return FormatFixed(WrittenText(amount), 2, CultureTable::Current());
}

std::string TextHelpers::ToCurrencyString(double amount, const Culture& culture) {
    if (auto text = NonFinite(amount)) return *text;
    // Starting from the written digits matters for ties: 1.005 is stored slightly below that
    // value, yet rounds to 1.01 at 2 digits. With 0 currency digits, 150.5 yen becomes 151.
    std::string number = FormatFixed(WrittenText(amount), culture.currencyDigits, culture);
    // The minus sign leads the whole text: "-$1.50", "-1,50 €".
    const bool negative = !number.empty() && number.front() == '-';
    if (negative) number.erase(0, 1);
    const std::string symbol(culture.currencySymbol);
    using Pattern = Culture::CurrencyPattern;
    std::string out = negative ? "-" : "";
    switch (culture.currencyPattern) {
    case Pattern::SymbolNumber:
        out += symbol + number;
        break;
    case Pattern::NumberSymbol:
        out += number + symbol;
        break;
    case Pattern::SymbolSpaceNumber:
        // The no-break space keeps symbol and number on one line.
        out += symbol + "\u00A0" + number;
        break;
    case Pattern::NumberSpaceSymbol:
        out += number + "\u00A0" + symbol;
        break;
    }
    return out;
}
