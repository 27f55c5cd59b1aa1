/*
 * Drives the localization manager and the label component through small tables in a scratch
 * folder, then checks the shipped tables. A case writes its tables first, sets the device language
 * and loads, either through Start or by a first lookup, and then compares what lookups and labels
 * show. The manager and the system language are static, so the fixture puts both back before and
 * after a case. A language change reaches the labels by an event, which one case also counts. The
 * shipped tables are read through the parser alone.
 */
#include <doctest/doctest.h>

#include <set>
#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "src/core/events/LocalizationChanged.h"
#include "src/core/localization/LocalizationParser.h"
#include "src/core/localization/LocalizeText.h"

using engine::LogCapture;
using engine::LogLevel;
using localization_test::LocalizationFixture;

namespace {

// The rows cover the lookup cases: Play is complete, Untranslated stops after English, Empty has
// an empty German cell, and Tips holds JSON arrays, with numbers in the Japanese one. The column
// order is also the index SetLanguage takes: 0 English, 1 German, 2 Japanese.
const char* const ThreeLanguages = "Key\tEnglish\tGerman\tJapanese\n"
                                   "Play\tPlay\tSpielen\tプレイ\n"
                                   "Untranslated\tUntranslated\n"
                                   "Empty\tEmpty\t\tEmpty\n"
                                   "Tips\t[\"Nice!\", \"Great!\"]\t[\"Gut!\"]\t[1, 2]\n";

// Counts only the changes made while it exists, so a case creates it after the first load.
struct LanguageChanges {
    int count = 0;
    LanguageChanges() { LocalizationChanged::AddListener<&LanguageChanges::On>(this); }
    ~LanguageChanges() { LocalizationChanged::RemoveListener<&LanguageChanges::On>(this); }
    void On(const LocalizationChanged&) { ++count; }
};

// The base order matters: the engine side is built last and torn down first, while the
// localization is still as the case left it.
struct LabelFixture : LocalizationFixture, testing::EngineFixture {
    // The text has to be set before LocalizeText is added, because the component takes it as its
    // key.
    static engine::Text* Label(const char* text) {
        auto* object = engine::GameObject::Create("Label");
        auto* label = object->AddComponent<engine::Text>();
        label->text = text;
        return label;
    }
};

} // namespace

TEST_CASE_FIXTURE(LocalizationFixture, "the tables load at the first lookup, once, in the device language") {
    Table("ui", ThreeLanguages);
    engine::Application::SetSystemLanguage("Japanese");
    CHECK_FALSE(LocalizationManager::isInitialized());
    CHECK(LocalizationManager::Localize("Play") == "プレイ");
    CHECK(LocalizationManager::isInitialized());
    // Loaded once: a table written later is not read again.
    Table("ui", "Key\tEnglish\nPlay\tchanged\n");
    // A second read would show here: the new table has only English, so the lookup would give
    // "changed".
    CHECK(LocalizationManager::Localize("Play") == "プレイ");
}

TEST_CASE_FIXTURE(LocalizationFixture, "a lookup falls back to its key") {
    Table("ui", ThreeLanguages);
    struct Case {
        const char* language;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"German", "Play", "Spielen"},
        {"German", "Untranslated", "Untranslated"}, // short row: no German term
        {"German", "Empty", "Empty"},               // empty term counts as missing
        {"German", "Nothing", "Nothing"},           // no row at all
        {"German", "", ""},
        {"English", "Play", "Play"},
        {"Korean", "Play", "Play"}, // no Korean column: the first language
    };
    for (const Case& c : cases) {
        CAPTURE(c.language);
        CAPTURE(c.key);
        // The language is chosen while loading, so each case loads the tables again.
        LocalizationFixture::Start(c.language);
        CHECK(LocalizationManager::Localize(c.key) == c.shown);
    }
    LocalizationFixture::Start("Korean");
    CHECK(LocalizationManager::GetCurrentLanguage() == "English");
    CHECK(LocalizationManager::GetSupportedLanguages() ==
          std::vector<std::string>{"English", "German", "Japanese"});
}

// When a term is plain text, missing or an array of something other than strings, the result is a
// list holding just the key, so it still has one entry to show.
TEST_CASE_FIXTURE(LocalizationFixture,
                  "an array term is read as JSON strings, anything else gives the key alone") {
    Table("ui", ThreeLanguages);
    LocalizationFixture::Start("English");
    CHECK(LocalizationManager::LocalizeArray("Tips") == std::vector<std::string>{"Nice!", "Great!"});
    CHECK(LocalizationManager::LocalizeArray("Play") == std::vector<std::string>{"Play"});
    CHECK(LocalizationManager::LocalizeArray("Missing") == std::vector<std::string>{"Missing"});
    LocalizationFixture::Start("German");
    CHECK(LocalizationManager::LocalizeArray("Tips") == std::vector<std::string>{"Gut!"});
    // Numbers are no strings: the key, not the looked-up text.
    LocalizationFixture::Start("Japanese");
    CHECK(LocalizationManager::LocalizeArray("Tips") == std::vector<std::string>{"Tips"});
}

TEST_CASE_FIXTURE(LocalizationFixture, "an array term nested past the reader's depth limit gives the key") {
    // The brackets balance, so nothing but the depth can make this term fail.
    const std::string tooDeep = std::string(100000, '[') + "\"x\"" + std::string(100000, ']');
    Table("ui", "Key\tEnglish\n"
                "Deep\t" +
                    tooDeep +
                    "\n"
                    "DeepInside\t[\"Nice!\", " +
                    tooDeep +
                    "]\n"
                    "Shallow\t[\"Nice!\", \"Great!\"]\n");
    LocalizationFixture::Start("English");
    CHECK(LocalizationManager::LocalizeArray("Deep") == std::vector<std::string>{"Deep"});
    // "Nice!" comes before the deep part, so a reader that kept what it had read so far would
    // return a partial list here.
    CHECK(LocalizationManager::LocalizeArray("DeepInside") == std::vector<std::string>{"DeepInside"});
    CHECK(LocalizationManager::LocalizeArray("Shallow") == std::vector<std::string>{"Nice!", "Great!"});
}

TEST_CASE_FIXTURE(LabelFixture,
                  "a localized label translates when enabled and again from its key on a language change") {
    Table("ui", ThreeLanguages);
    engine::Application::SetSystemLanguage("German");
    engine::Text* label = Label("Play");
    engine::Text* other = Label("Play");
    auto* localize = label->gameObject()->AddComponent<LocalizeText>();
    other->gameObject()->AddComponent<LocalizeText>();
    CHECK(label->text == "Spielen");
    CHECK(localize->key() == "Play");

    LanguageChanges changes;
    other->gameObject()->SetActive(false);
    LocalizationManager::SetLanguage(2);
    CHECK(changes.count == 1);
    CHECK(LocalizationManager::GetCurrentLanguage() == "Japanese");
    // The label translates from the key it remembers. The shown "Spielen" has no row of its own,
    // so looking that up would have left it unchanged.
    CHECK(label->text == "プレイ");
    // A disabled label hears nothing until it is enabled again.
    CHECK(other->text == "Spielen");
    other->gameObject()->SetActive(true);
    CHECK(other->text == "プレイ");

    // Text written by someone else is the new key.
    label->text = "Untranslated";
    // With the old key still in use, English would show "Play" here.
    LocalizationManager::SetLanguage(0);
    CHECK(label->text == "Untranslated");
    CHECK(localize->key() == "Untranslated");

    LogCapture log;
    // Three languages take the indexes 0 to 2, so 3 is refused with an error: the count stays at
    // the two earlier changes and English stays current.
    LocalizationManager::SetLanguage(3);
    CHECK(changes.count == 2);
    CHECK(LocalizationManager::GetCurrentLanguage() == "English");
    CHECK(log.Contains(LogLevel::Error, "[LocalizationManager] there is no language 3 of 3"));
}

TEST_CASE_FIXTURE(LabelFixture, "a localized label with no text stays empty and loads nothing") {
    Table("ui", ThreeLanguages);
    engine::Text* label = Label("");
    label->gameObject()->AddComponent<LocalizeText>();
    CHECK(label->text.empty());
    CHECK_FALSE(LocalizationManager::isInitialized());
}

TEST_CASE("the shipped tables translate every key into every language the screens need") {
    // The content root is shared by the whole process, so it is put back right after parsing,
    // before a check can end the case.
    const auto previousRoot = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(STILT_CONTENT_DIR);
    LogCapture log;
    auto languages = Localization::Internal::LocalizationParser::ParseLanguages();
    engine::Resources::SetContentRoot(previousRoot);
    // Duplicated keys and columns missing from another table are logged as warnings, refused
    // tables as errors, so an empty log rules these out.
    CHECK(log.Count(LogLevel::Warning) == 0);
    CHECK(log.Count(LogLevel::Error) == 0);

    std::set<std::string> names;
    for (const auto& language : languages)
        names.insert(language.Name);
    for (const char* required : {"English", "German", "French", "Spanish", "Portuguese", "Italian", "Russian",
                                 "Turkish", "Japanese", "Korean", "ChineseSimplified"}) {
        CAPTURE(required);
        CHECK(names.count(required) == 1);
    }
    REQUIRE(!languages.empty());
    // The first language is the one shown when the device's language has no column.
    CHECK(languages[0].Name == "English");
    for (const char* key :
         {"PolicyTitle", "PolicyMessage", "PolicyAccept", "PolicyPrivacy", "PolicyTerms", "HomePlay",
          "LevelNumberFormat", "CurrencyTitle", "BackButton", "CompletedPctFormat"})
        CHECK(languages[0].Terms.count(key) == 1);
    // English serves as the reference: each of its keys needs a term in every language, and an
    // empty one will not do because lookups treat it as missing. The term must hold {0} exactly
    // when the English one does, or the number would have no place to go.
    for (const auto& [key, english] : languages[0].Terms) {
        const bool takesNumber = english.find("{0}") != std::string::npos;
        for (const auto& language : languages) {
            CAPTURE(key);
            CAPTURE(language.Name);
            auto it = language.Terms.find(key);
            REQUIRE(it != language.Terms.end());
            CHECK_FALSE(it->second.empty());
            CHECK((it->second.find("{0}") != std::string::npos) == takesNumber);
        }
    }
}
