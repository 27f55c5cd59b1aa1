/*
 * Checks how numbers and money are written per culture, how a culture is chosen, and how leading
 * lines are cut from a text. A culture comes from an explicit name, from the device language or
 * from a currency code, and the formatting tests compare the whole resulting string, separators
 * included. The current culture and the device language are static state, so the tests that change
 * them run inside a fixture that restores both. Cultures are compared by address in places, which
 * shows that lookups hand out the table's own entry.
 */
#include <doctest/doctest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "engine/platform/Application.h"
#include "src/core/util/CultureTable.h"
#include "src/core/util/TextHelpers.h"

namespace {

// REQUIRE ends the test and reports the name when the table lacks it, so the pointer is not null
// when it is dereferenced.
const Culture& Named(const char* name) {
    const Culture* culture = CultureTable::Find(name);
    REQUIRE_MESSAGE(culture, name);
    return *culture;
}

// The current culture and the device language come back to their defaults after each test.
struct CultureFixture {
    // Restoring on entry as well gives the test its defaults even if an earlier one outside the
    // fixture changed them. The destructor also runs when a failed REQUIRE leaves the test by an
    // exception.
    CultureFixture() { Restore(); }
    ~CultureFixture() { Restore(); }
    static void Restore() {
        CultureTable::ResetCurrent();
        engine::Application::Reset();
    }
};

} // namespace

TEST_CASE("GUI numbers have group separators and one decimal, rounded half away from zero") {
    struct Case {
        float value;
        const char* culture;
        const char* text;
    };
    // Separators differ in more than point and comma: French groups with a no-break space, Swiss
    // German with U+2019, and Indian English groups three digits first and then pairs, so 1234567
    // becomes 12,34,567. -0.04 rounds to zero and loses its sign.
    const Case cases[] = {
        {1234.56f, "en-US", "1,234.6"},
        {1234.56f, "de-DE", "1.234,6"},
        {1234.56f, "fr-FR", "1\u00A0234,6"},
        {16777216.0f, "de-CH", "16\u2019777\u2019216.0"},
        {1234567.0f, "en-IN", "12,34,567.0"},
        {0.0f, "en-US", "0.0"},
        // 0.25 is exact: the half goes away from zero; 0.35f is a little below 0.35.
        {0.25f, "en-US", "0.3"},
        {-0.25f, "en-US", "-0.3"},
        {0.35f, "en-US", "0.3"},
        // The carry runs through every digit and opens a group.
        {999.95f, "en-US", "1,000.0"},
        {-0.04f, "en-US", "0.0"},
        {123.0f, "ja-JP", "123.0"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.value);
        CAPTURE(c.culture);
        CHECK(TextHelpers::ToGuiString(c.value, Named(c.culture)) == c.text);
    }
    const Culture& us = Named("en-US");
    CHECK(TextHelpers::ToGuiString(std::nanf(""), us) == "NaN");
    CHECK(TextHelpers::ToGuiString(std::numeric_limits<float>::infinity(), us) == "\u221E");
    CHECK(TextHelpers::ToGuiString(-std::numeric_limits<float>::infinity(), us) == "-\u221E");
    // The largest float is written with its exact integer value, all 39 digits, not with a few
    // significant digits padded by zeros.
    CHECK(TextHelpers::ToGuiString(std::numeric_limits<float>::max(), us) ==
          "340,282,346,638,528,859,811,704,183,484,516,925,440.0");
}

TEST_CASE_FIXTURE(CultureFixture, "the current culture follows the device language unless one is set") {
    REQUIRE(engine::Application::SetSystemLanguage("English"));
    CHECK(&CultureTable::Current() == &Named("en-US"));
    CHECK(TextHelpers::ToGuiString(1234.56f) == "1,234.6");
    // The language changes with no reset in between, so the current culture must be worked out
    // anew and not kept from the first call.
    REQUIRE(engine::Application::SetSystemLanguage("German"));
    CHECK(TextHelpers::ToGuiString(1234.56f) == "1.234,6");
    // A language no culture here writes formats as the invariant culture.
    REQUIRE(engine::Application::SetSystemLanguage("Afrikaans"));
    CHECK(&CultureTable::Current() == &CultureTable::Invariant());
    CHECK(TextHelpers::ToGuiString(1234.56f) == "1,234.6");
    // The device language is still Afrikaans here; a culture set by hand takes precedence over it.
    CultureTable::SetCurrent(Named("ru-RU"));
    CHECK(TextHelpers::ToGuiString(1234.56f) == "1\u00A0234,6");
}

TEST_CASE("cultures are found by name in any spelling, and every language has one default") {
    // Lookup ignores case and takes an underscore for a hyphen; an unknown name gives null instead
    // of a fallback, unlike ForLanguage below.
    CHECK(CultureTable::Find("de_de") == &Named("de-DE"));
    CHECK(CultureTable::Find("PT-br") == &Named("pt-BR"));
    CHECK(CultureTable::Find("xx-XX") == nullptr);
    CHECK(CultureTable::Find("") == nullptr);

    const std::map<std::string, std::string> defaults = {
        {"English", "en-US"}, {"Portuguese", "pt-BR"},        {"Spanish", "es-ES"},
        {"Chinese", "zh-CN"}, {"ChineseSimplified", "zh-CN"}, {"ChineseTraditional", "zh-TW"},
        {"French", "fr-FR"},  {"Japanese", "ja-JP"},
    };
    for (const auto& [language, culture] : defaults) {
        CAPTURE(language);
        CHECK(CultureTable::ForLanguage(language).name == culture);
    }
    CHECK(&CultureTable::ForLanguage("Klingon") == &CultureTable::Invariant());

    // The table's own rules: sorted and unique names (the "first culture" of a currency is
    // well defined), exactly one default per language.
    std::map<std::string_view, int> defaultsPerLanguage;
    std::string_view previous;
    for (const Culture& culture : CultureTable::All()) {
        CAPTURE(culture.name);
        // The strict comparison catches a duplicate name as well as a wrong order. The starting
        // value is empty, so the first name must not be empty either.
        CHECK(previous < culture.name);
        previous = culture.name;
        // Adding 0 still creates the map entry, so a language without any default ends with a
        // count of 0 and fails below instead of going unnoticed.
        defaultsPerLanguage[culture.language] += culture.languageDefault ? 1 : 0;
    }
    for (const auto& [language, count] : defaultsPerLanguage) {
        CAPTURE(language);
        CHECK(count == 1);
    }
}

TEST_CASE("removing first lines drops the empty ones and joins the rest with one line break") {
    struct Case {
        const char* text;
        int remove;
        const char* rest;
    };
    // Empty lines are dropped before the counting: "a\n\nb\nc" is the three lines a, b, c, and
    // removing one leaves b and c. A count beyond the end gives an empty text and a negative one
    // removes nothing; "\r\n" is a single break and comes back as "\n".
    const Case cases[] = {
        {"a\n\nb\nc", 1, "b\nc"}, {"a\r\nb\r\nc", 2, "c"}, {"a\nb", 0, "a\nb"}, {"\n\na\n", 0, "a"},
        {"a\nb", 5, ""},          {"a\nb", -1, "a\nb"},    {"", 0, ""},         {"one", 1, ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        CAPTURE(c.remove);
        CHECK(TextHelpers::RemoveFirstLines(c.text, c.remove) == c.rest);
    }
}

TEST_CASE_FIXTURE(CultureFixture,
                  "money is written as the first culture paying with the currency writes it") {
    struct Case {
        double amount;
        const char* code;
        const char* text;
    };
    // The code matches in any case. Several cultures pay in euros, and the one whose name sorts
    // first decides the layout, here the German one ahead of es-ES and fr-FR. An amount that
    // rounds to zero drops its minus sign, and 1e21 lies beyond any 64-bit integer, so the digits
    // cannot come from a cast to one.
    const Case cases[] = {
        {1234.56, "USD", "$1,234.56"},
        {1234.56, "usd", "$1,234.56"},
        {1234.56, "EUR", "1.234,56\u00A0\u20AC"},
        {1234.56, "CHF", "CHF\u00A01\u2019234.56"},
        {1234.56, "BRL", "R$\u00A01.234,56"},
        {1234567.891, "INR", "\u20B912,34,567.89"},
        // No decimals in yen and won; the half goes away from zero.
        {1234.5, "JPY", "\u00A51,235"},
        {-1234.5, "KRW", "-\u20A91,235"},
        // The amount as written: 1.005 is a tie, not the double just below it.
        {1.005, "USD", "$1.01"},
        {0.125, "USD", "$0.13"},
        {-1.5, "GBP", "-\u00A31.50"},
        {-0.001, "USD", "$0.00"},
        {1e21, "USD", "$1,000,000,000,000,000,000,000.00"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.amount);
        CAPTURE(c.code);
        CHECK(TextHelpers::ToCurrencyString(c.amount, c.code) == c.text);
    }
    // A currency no culture pays with: the number in the current culture, two decimals.
    CultureTable::SetCurrent(Named("de-DE"));
    CHECK(TextHelpers::ToCurrencyString(1234.567, "XYZ") == "1.234,57");
    CHECK(TextHelpers::ToCurrencyString(1234.567, "") == "1.234,57");
    // NaN is written bare, without the dollar sign, although the currency is known.
    CHECK(TextHelpers::ToCurrencyString(std::nan(""), "USD") == "NaN");
}
