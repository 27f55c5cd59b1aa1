/*
 * Checks how a language name is found: from a locale string, from the environment variables, and
 * from an override set on Application. FromLocale does the mapping, FromEnvironment picks the
 * variable to map, and Application holds the result until it is reset or overridden. That is why
 * the cases call Application::Reset after changing the environment.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "PlatformFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemLanguage.h"

using namespace engine;
using platformtest::PlatformFixture;
using platformtest::ScopedEnv;

TEST_CASE("a locale maps to the language name the localization tables use") {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Encoding and modifier suffixes are ignored, letter case does not matter, and both _ and -
    // separate the parts. Chinese is the one language here split further: by region, as in zh_TW,
    // or by script. A script outranks the region, so zh-Hans-HK is simplified although zh_HK is
    // traditional.
    const Case cases[] = {
        {"fr_FR.UTF-8", "French"},
        {"fr", "French"},
        {"de_DE@euro", "German"},
        {"es_MX", "Spanish"},
        {"it_IT.ISO-8859-1", "Italian"},
        {"pt_BR", "Portuguese"},
        {"ru_RU.KOI8-R", "Russian"},
        {"ja_JP.eucJP", "Japanese"},
        {"ko_KR.UTF-8", "Korean"},
        {"tr_TR", "Turkish"},
        {"nb_NO", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"iw_IL", "Hebrew"},
        {"EN_us", "English"},
        {"zh_CN", "ChineseSimplified"},
        {"zh_CN.GB2312", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"zh-Hans-HK", "ChineseSimplified"},
        // No name, or nothing to read: the fallback.
        {"C", "English"},
        {"C.UTF-8", "English"},
        {"POSIX", "English"},
        {"", "English"},
        {"_FR", "English"},
        {"xx_YY", "English"},
        // A three-letter code that starts like a known one is still unknown.
        {"fry_NL", "English"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.locale);
        CHECK(SystemLanguage::FromLocale(c.locale) == c.language);
    }
}

TEST_CASE("every mapped language is one of the known names") {
    auto names = SystemLanguage::Names();
    for (const char* locale :
         {"af", "ar", "eu", "be", "bg", "ca", "cs", "da", "nl", "et", "fo", "fi", "el",   "hu",
          "is", "id", "lv", "lt", "pl", "ro", "sk", "sl", "sv", "th", "uk", "vi", "zh_TW"}) {
        CAPTURE(locale);
        std::string_view name = SystemLanguage::FromLocale(locale);
        // An unmapped code falls back to English, so this check is what reveals a missing entry.
        CHECK(name != "English");
        // Ties the two tables together: a misspelled name in the mapping would match nothing in
        // Names().
        CHECK(std::find(names.begin(), names.end(), name) != names.end());
    }
}

TEST_CASE("the environment is read as the C library does: LC_ALL, then LC_MESSAGES, then LANG") {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };
    // The first variable that is set and not empty decides alone. In the "C" row LC_MESSAGES names
    // French, but the search has already ended at LC_ALL.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "German"},
        {nullptr, "fr_FR", "de_DE", "French"},
        {"ja_JP", "fr_FR", "de_DE", "Japanese"},
        // Empty values count as unset; a set "C" wins and means English.
        {"", "", "it_IT", "Italian"},
        {"C", "fr_FR", "de_DE", "English"},
        {nullptr, nullptr, nullptr, "English"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.language);
        // Keeps null and empty apart: null becomes nullopt and removes the variable, while an
        // empty string sets it to nothing.
        auto value = [](const char* v) { return v ? std::optional<std::string>(v) : std::nullopt; };
        // All three are set or removed in each pass, so the locale of the machine running the
        // tests cannot leak in.
        ScopedEnv all("LC_ALL", value(c.lcAll));
        ScopedEnv messages("LC_MESSAGES", value(c.lcMessages));
        ScopedEnv lang("LANG", value(c.lang));
        CHECK(SystemLanguage::FromEnvironment() == c.language);
        // Drops the language held from the previous pass, so the next read reflects the variables
        // just set.
        Application::Reset();
        CHECK(Application::systemLanguage() == c.language);
    }
    // The guards have restored the real environment by now; this reset keeps the last row's
    // language from reaching later tests.
    Application::Reset();
}

TEST_CASE_FIXTURE(PlatformFixture, "a language override takes a known name in any case and refuses others") {
    ScopedEnv all("LC_ALL", "pt_BR.UTF-8");
    // The fixture reset Application before LC_ALL was changed, so it has to be reset once more.
    Application::Reset();
    CHECK(Application::systemLanguage() == "Portuguese");

    // Matched without regard to case but kept in the table's own spelling, which the next check
    // relies on.
    CHECK(Application::SetSystemLanguage("chinesetraditional"));
    CHECK(Application::systemLanguage() == "ChineseTraditional");

    LogCapture log;
    CHECK_FALSE(Application::SetSystemLanguage("Klingon"));
    // An empty name is refused like an unknown one and does not clear the override; the earlier
    // choice stays.
    CHECK_FALSE(Application::SetSystemLanguage(""));
    CHECK(Application::systemLanguage() == "ChineseTraditional");
    CHECK(log.Contains(LogLevel::Warning, "[Application] unknown language 'Klingon'"));
}
