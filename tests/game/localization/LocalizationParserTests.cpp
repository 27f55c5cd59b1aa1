/*
 * Pins down how the text of a localization table becomes a list of languages with their terms, and
 * which tables are refused. Some cases call the parser directly on strings. The others write files
 * to a scratch folder, load them with Start and ask the manager, so parsing, merging and the
 * fallback to the key are checked together. A refused table is logged and left out while the rest
 * still load. The log capture has to be open before the load whose messages are checked.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "engine/core/Log.h"
#include "src/core/localization/LocalizationParser.h"

using engine::LogCapture;
using engine::LogLevel;
using Localization::Internal::Language;
using Localization::Internal::LocalizationParser;
using localization_test::LocalizationFixture;

namespace {

// The term of `key` in the language at `index`, or "<none>".
std::string Term(const std::vector<Language>& languages, std::size_t index, const std::string& key) {
    REQUIRE(index < languages.size());
    auto it = languages[index].Terms.find(key);
    return it == languages[index].Terms.end() ? "<none>" : it->second;
}

} // namespace

// The header has four cells, the key column and three languages. The Greeting row has five, so its
// last cell belongs to no language and is dropped. The blank line between them is skipped.
TEST_CASE("a table's header names its languages in order, trimmed, and its rows give their terms") {
    auto languages =
        LocalizationParser::ParseLanguages("Key\t English \tGerman\tFrench\n"
                                           "\n"
                                           " Greeting \t Hello\\nWorld \tHallo\tSalut\textra cell\n"
                                           "Short\tOnly English\n"
                                           "Blank\t\tLeer\n");
    REQUIRE(languages.size() == 3);
    CHECK(languages[0].Name == "English");
    CHECK(languages[1].Name == "German");
    CHECK(languages[2].Name == "French");

    CHECK(Term(languages, 0, "Greeting") == "Hello\nWorld");
    CHECK(Term(languages, 1, "Greeting") == "Hallo");
    CHECK(Term(languages, 2, "Greeting") == "Salut");
    // A short row gives terms to the first languages only.
    CHECK(Term(languages, 0, "Short") == "Only English");
    CHECK(Term(languages, 1, "Short") == "<none>");
    // An empty cell is kept as an empty term; lookups treat it as missing.
    CHECK(Term(languages, 0, "Blank") == "");
    CHECK(Term(languages, 1, "Blank") == "Leer");
}

TEST_CASE("backslash-n pairs become line breaks and nothing else changes") {
    struct Case {
        const char* cell;
        const char* term;
    };
    // The literals double each backslash: "a\\nb" is the four characters a, backslash, n, b and
    // becomes three. In "\\\\n" the first backslash is followed by another one and stays; only the
    // second forms a pair with the n.
    const Case cases[] = {
        {"a\\nb", "a\nb"},
        {"\\n\\n", "\n\n"},
        {"ends with \\", "ends with \\"},
        {"\\\\n", "\\\n"},
        {"no pair \\t", "no pair \\t"},
        {"", ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.cell);
        CHECK(LocalizationParser::ReplaceSpecial(c.cell) == c.term);
    }
}

TEST_CASE_FIXTURE(
    LocalizationFixture,
    "a table with a byte-order mark, CRLF, a short row and a duplicated key loads with one warning") {
    // Line numbers count from 1 and include the blank line: Play is on 2, the blank on 3, Back on
    // 4 and Play again on 5. The text after the mark must not begin with a hex digit, or the last
    // escape would run on into it.
    Table("messy", "\xEF\xBB\xBFKey\tEnglish\tGerman\r\n"
                   "Play\tPlay\tSpielen\r\n"
                   "\r\n"
                   "Back\tBack\r\n"
                   "Play\tStart\r\n");
    LogCapture log;
    LocalizationFixture::Start("German");

    CHECK(log.Count(LogLevel::Error) == 0);
    REQUIRE(log.Count(LogLevel::Warning) == 1);
    CHECK(log.Contains(LogLevel::Warning, "[LocalizationParser] Localization/messy.tsv: key 'Play' is listed "
                                          "again on line 5 (first on line 2); the later row wins"));
    CHECK(LocalizationManager::GetSupportedLanguages() == std::vector<std::string>{"English", "German"});
    CHECK(LocalizationManager::GetCurrentLanguage() == "German");
    // The later row wins whole: it has no German cell, so German shows the key.
    CHECK(LocalizationManager::Localize("Play") == "Play");
    CHECK(LocalizationManager::Localize("Back") == "Back");
    // This load reads the messy table again and repeats its warning, so the count above has to be
    // checked first.
    LocalizationFixture::Start("English");
    CHECK(LocalizationManager::Localize("Play") == "Start");
}

TEST_CASE_FIXTURE(LocalizationFixture,
                  "a table that is not valid UTF-8 is refused naming file and line, the others load") {
    // Each entry breaks UTF-8 in its own way. The last is a three-byte sequence without its third
    // byte, at the very end of the file and with no line break after it.
    const char* badLines[] = {
        "Bad\t\x80 lone continuation\n", "Bad\t\xC0\x80 overlong\n",
        "Bad\t\xED\xA0\x80 surrogate\n", "Bad\t\xF4\x90\x80\x80 past the last code point\n",
        "Bad\tcut short \xE6\x97",
    };
    for (const char* badLine : badLines) {
        CAPTURE(badLine);
        Table("a_bad", std::string("Key\tEnglish\nFine\tFine\n\n") + badLine);
        Table("b_good", "Key\tEnglish\nPlay\tPlay now\n");
        LogCapture log;
        LocalizationFixture::Start("English");

        CHECK(log.Count(LogLevel::Error) == 1);
        CHECK(log.Contains(
            LogLevel::Error,
            "[LocalizationParser] Localization/a_bad.tsv line 4: not valid UTF-8; the table is left out"));
        // The term differs from its key, so this passes only if the good table was loaded.
        CHECK(LocalizationManager::Localize("Play") == "Play now");
        CHECK(LocalizationManager::Localize("Fine") == "Fine");
    }
}

TEST_CASE_FIXTURE(LocalizationFixture,
                  "merging keeps the languages every table lists and the lowest-named table wins") {
    // German is listed by A alone, so the whole column goes, "nur A" included. Rows are not
    // dropped that way: OnlyA and OnlyB both survive in English.
    Table("A", "Key\tEnglish\tGerman\nShared\tfrom A\tvon A\nOnlyA\tA only\tnur A\n");
    Table("B", "Key\tEnglish\nShared\tfrom B\nOnlyB\tB only\n");
    LogCapture log;
    LocalizationFixture::Start("German");

    CHECK(LocalizationManager::GetSupportedLanguages() == std::vector<std::string>{"English"});
    // No German column survives, so the first language is current.
    CHECK(LocalizationManager::GetCurrentLanguage() == "English");
    CHECK(LocalizationManager::Localize("Shared") == "from A");
    CHECK(LocalizationManager::Localize("OnlyA") == "A only");
    CHECK(LocalizationManager::Localize("OnlyB") == "B only");
    CHECK(log.Contains(LogLevel::Warning,
                       "Localization/A.tsv: the column 'German' is missing from another table"));
}

// German is missing from the second list and drops out. English stays ahead of French as in the
// first list, although the second has them the other way round. For "k" the second list's term
// replaces the first's, "kept" survives and "new" is added.
TEST_CASE("merging works on the languages themselves: order of the first, terms of the second over them") {
    std::vector<Language> first{Language("English"), Language("German"), Language("French")};
    first[0].Terms = {{"k", "first"}, {"kept", "stays"}};
    first[2].Terms = {{"k", "premier"}};
    std::vector<Language> second{Language("French"), Language("English"), Language("English")};
    second[0].Terms = {{"k", "second"}};
    second[1].Terms = {{"k", "second"}, {"new", "added"}};
    second[2].Terms = {{"k", "ignored: only the first match counts"}};

    auto merged = LocalizationParser::Merge(first, second);
    REQUIRE(merged.size() == 2);
    CHECK(merged[0].Name == "English");
    CHECK(merged[1].Name == "French");
    CHECK(Term(merged, 0, "k") == "second");
    CHECK(Term(merged, 0, "kept") == "stays");
    CHECK(Term(merged, 0, "new") == "added");
    CHECK(Term(merged, 1, "k") == "second");
}

// The case runs once for each SUBCASE, and the code after them runs every time. The first has an
// empty body because it needs no table.
TEST_CASE_FIXTURE(LocalizationFixture, "without a usable table every lookup shows its key") {
    SUBCASE("no table at all") {}
    SUBCASE("only an empty table, which is refused") {
        Table("empty", "\n\n");
    }
    SUBCASE("only tables with no language in common") {
        // Each table is valid alone, but merging keeps only shared languages, and here there are
        // none.
        Table("a", "Key\tEnglish\nPlay\tPlay now\n");
        Table("b", "Key\tGerman\nPlay\tJetzt spielen\n");
    }
    // Not a table: other files in the folder are left alone.
    content.Write("Localization/README.md", "Key\tEnglish\nPlay\tnot a table\n");
    LocalizationFixture::Start("English");
    // The list still has one entry, a language without a name, so there is a current language even
    // now.
    CHECK(LocalizationManager::GetSupportedLanguages() == std::vector<std::string>{""});
    CHECK(LocalizationManager::GetCurrentLanguage() == "");
    CHECK(LocalizationManager::Localize("Play") == "Play");
}

TEST_CASE_FIXTURE(LocalizationFixture, "an empty table is refused with one error and the others still load") {
    Table("a_empty", "");
    Table("b_good", "Key\tEnglish\nPlay\tPlay now\n");
    LogCapture log;
    LocalizationFixture::Start("English");
    CHECK(log.Count(LogLevel::Error) == 1);
    CHECK(log.Contains(LogLevel::Error, "[LocalizationParser] Localization/a_empty.tsv: has no header row"));
    CHECK(LocalizationManager::Localize("Play") == "Play now");
}

TEST_CASE("a table of more than 1048576 cells is refused at the line it passes them, whatever its shape") {
    // The limit counts the cells of the whole table, key column and header included.
    const std::size_t limit = LocalizationParser::MaxCells;
    struct Case {
        const char* name;
        std::string text;
        const char* error; // nullptr: accepted
    };
    // A header of n - 1 languages after the key column, n cells.
    auto header = [](std::size_t n) { return "key" + std::string(n - 1, '\t') + "\n"; };
    std::string rows = "key\tEnglish\n";
    for (std::size_t i = 0; i < limit / 2 + 10; ++i)
        rows += "k" + std::to_string(i) + "\t\n";
    const Case cases[] = {
        {"a header of exactly the limit", header(limit), nullptr},
        {"a header of one cell more", header(limit + 1), "t.tsv line 1: more than 1048576 cells"},
        {"rows of empty texts", rows, "t.tsv line 524289: more than 1048576 cells"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        LogCapture log;
        std::vector<Language> languages;
        CHECK(LocalizationParser::TryParseLanguages(c.text, "t.tsv", languages) == (c.error == nullptr));
        if (c.error) {
            // A refused table must leave no partly filled list behind.
            CHECK(languages.empty());
            CHECK(log.Count(LogLevel::Error) == 1);
            CHECK(log.Contains(LogLevel::Error, c.error));
        }
    }
}
