/*
 * Checks the path from savables to JSON text and back: what is written, what a load accepts, and
 * what becomes of text it cannot use. A document is an array of objects whose "$type" selects the
 * savable and whose "Value" or "Dictionary" fills it. Most cases plant text in the store, start a
 * log capture and then build a SavableSet, whose constructor does the loading. Unreadable text is
 * copied to a ".corrupt" key before the set goes on with what it could read, so the checks look at
 * the set, the log and both keys.
 */
#include <doctest/doctest.h>

#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "src/core/save/AudioSettingSavable.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/DictionarySavable.h"
#include "src/core/save/HighScoreSavable.h"
#include "src/core/save/ItemFeaturedSavable.h"
#include "src/core/save/LastUnlockedCollectibleSavable.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/save/MusicSettingSavable.h"
#include "src/core/save/RewardProgressSavable.h"
#include "tests/game/save/SaveFixture.h"

using SaveSystem::Internal::SavableSetSerializer;
using testing::SaveFixture;

namespace {

// A string savable without a default of its own: it holds no string at all until assigned.
class NoteSavable final : public SingleValueSavable<std::string> {
public:
    // This name goes in front of the comma in "$type", giving "SerializerTestsNoteSavable,
    // StiltRunner" in the document.
    static constexpr const char* ClassName = "SerializerTestsNoteSavable";
};
// The using-declaration makes Add public here, so a test can fill the dictionary directly.
class ScoresSavable final : public DictionarySavable<std::string, int> {
public:
    static constexpr const char* ClassName = "SerializerTestsScoresSavable";
    using DictionarySavable::Add;
};
// String values send the escaping rules through a dictionary entry as well as through a plain
// "Value".
class LabelsSavable final : public DictionarySavable<std::string, std::string> {
public:
    static constexpr const char* ClassName = "SerializerTestsLabelsSavable";
    using DictionarySavable::Add;
};

// Returns the "$type" strings in array order, so comparing the result with a vector checks order,
// duplicates and extra elements together. The text must be an array of objects that each have a
// string "$type"; text that is not JSON throws in parse.
std::vector<std::string> TypesIn(const std::string& document) {
    std::vector<std::string> types;
    for (const auto& element : nlohmann::json::parse(document))
        types.push_back(element["$type"]);
    return types;
}

} // namespace

TEST_CASE("documents survive a restart with every kind of content, in standard indented JSON") {
    SaveFixture f;
    // Mixes a quote and a backslash, the control characters with short JSON escapes, two without
    // one (0x01 and 0x1f), non-ASCII letters and a slash, which the writer leaves bare.
    const std::string awkward = "say \"hi\"\\ \n\t\r\b\f \x01\x1f Ünïcødé ✓ /";
    {
        // The block drops these handles before the restart, so the checks further down can only
        // see objects loaded from the document.
        SavableSet& state = GameState::Default();
        state.Get<CurrencySavable>()->SetValue(INT_MAX);
        state.Get<LevelIndexSavable>()->SetValue(INT_MIN);
        state.Get<LastUnlockedCollectibleSavable>()->SetValue(awkward);
        state.Get<NoteSavable>(); // null: no "Value" at all
        auto collection = state.Get<CollectionSavable>();
        // "hat" and "Hat" are two ids; a lookup that ignored case would merge them.
        for (const char* id : {"hat", "Hat", "a b", "quote\"d", "ключ"})
            collection->Unlock(id);
        auto scores = state.Get<ScoresSavable>();
        // "forest" goes in before "desert", but nlohmann::json sorts object keys. The comparison
        // with dump(2) below therefore holds only if the saved text has "desert" first. The same
        // sorting puts "$type" ahead of "Value" and "Dictionary".
        scores->Add("forest", -3);
        scores->Add("desert", 12);
        state.Get<LabelsSavable>()->Add("title", awkward);
        GameSettings::Default().Get<AudioSettingSavable>()->SetValue(false);
    }
    const std::string document = f.Document(GameState::Key);
    // Exactly what a standard writer makes of the same data: layout, escapes, member order.
    CHECK(nlohmann::json::parse(document).dump(2) == document);
    // The closing brace directly after "$type" shows that a null string is saved by leaving
    // "Value" out, not as "Value": null.
    CHECK(document.find("\"$type\": \"SerializerTestsNoteSavable, StiltRunner\"\n  }") != std::string::npos);

    f.Restart();
    SavableSet& state = GameState::Default();
    // Seven savables were made in this set; the audio setting belongs to the other one. The count
    // is taken before any Get, since a Get for a missing savable would add it, and again at the
    // end to show that every Get found a loaded object.
    CHECK(state.count() == 7);
    CHECK(state.Get<CurrencySavable>()->value() == INT_MAX);
    CHECK(state.Get<LevelIndexSavable>()->value() == INT_MIN);
    CHECK(state.Get<LastUnlockedCollectibleSavable>()->value() == awkward);
    CHECK(state.Get<NoteSavable>()->isNull());
    auto collection = state.Get<CollectionSavable>();
    for (const char* id : {"hat", "Hat", "a b", "quote\"d", "ключ"})
        CHECK(collection->IsUnlocked(id));
    int score = 0;
    // The extra parentheses hand doctest one finished bool, because CHECK cannot take apart an
    // expression with && in it. TryGetValue runs first and fills the score that the right side
    // compares.
    CHECK((state.Get<ScoresSavable>()->TryGetValue("forest", score) && score == -3));
    CHECK((state.Get<ScoresSavable>()->TryGetValue("desert", score) && score == 12));
    std::string label;
    CHECK((state.Get<LabelsSavable>()->TryGetValue("title", label) && label == awkward));
    CHECK(GameSettings::Default().Get<AudioSettingSavable>()->value() == false);
    CHECK(state.count() == 7);
}

TEST_CASE("a string that is not valid UTF-8 is written with replacement characters, never as an unreadable "
          "document") {
    SaveFixture f;
    // The bytes 0xff and 0xfe never occur in UTF-8. Each becomes its own U+FFFD, three bytes long,
    // so the five-byte string comes back as nine bytes.
    GameState::Default().Get<ItemFeaturedSavable>()->SetValue(std::string("bad\xff\xfe"));
    f.Restart();
    CHECK(f.Store().HasKey(GameState::Key));
    CHECK(GameState::Default().Get<ItemFeaturedSavable>()->value() == "bad\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_CASE("loading skips what it cannot use and keeps the rest, in document order") {
    SaveFixture f;
    // The elements fall into three groups. Unknown types and foreign modules (1 and 2) are passed
    // over without a report. Wrong values, a missing "$type" and a non-object (4 to 8) are
    // reported. The rest load, even where the module name is absent (3), the value is null (9) or
    // there is an extra member (11).
    f.Store().SetString("SerializerTests.Load", R"([
  {"$type": "CurrencySavable, StiltRunner", "Value": 70},
  {"$type": "RemovedLongAgoSavable, StiltRunner", "Value": 3},
  {"$type": "LevelIndexSavable, SomeOtherModule", "Value": 4},
  {"$type": "RewardProgressSavable", "Value": 55},
  {"$type": "HighScoreSavable, StiltRunner", "Value": "12"},
  {"$type": "HighScoreSavable, StiltRunner", "Value": 3000000000},
  {"$type": "AudioSettingSavable, StiltRunner", "Value": 1},
  {"Value": 3},
  42,
  {"$type": "ItemFeaturedSavable, StiltRunner", "Value": null},
  {"$type": "CollectionSavable, StiltRunner", "Dictionary": {"gem": false, "ruby": true, "gone": null}},
  {"$type": "MusicSettingSavable, StiltRunner", "Value": false, "Extra": 1},
  {"$type": "LastUnlockedCollectibleSavable, StiltRunner", "Value": "ruby"}
])");
    // Copied before the set exists, because the set's next write replaces the text under this key.
    const std::string original = f.Document("SerializerTests.Load");
    engine::LogCapture log;
    SavableSet set("SerializerTests.Load");
    // The elements that cannot be read are named in one report; the whole document is kept aside.
    CHECK(log.Count(engine::LogLevel::Warning) == 0);
    // Five elements are bad, yet there is one error line: problems are gathered over the whole
    // document and joined with semicolons. Element numbers count from 0 and include the skipped
    // ones, so the first HighScoreSavable is element 4.
    CHECK(log.Count(engine::LogLevel::Error) == 1);
    CHECK(
        log.Contains(engine::LogLevel::Error,
                     "[SavableSet] SerializerTests.Load: element 4 (HighScoreSavable) does not hold a "
                     "32-bit integer \"Value\"; element 5 (HighScoreSavable) does not hold a 32-bit integer "
                     "\"Value\"; element 6 (AudioSettingSavable) does not hold a boolean \"Value\"; element "
                     "7 names no \"$type\"; element 8 is not an object; the document is kept under "
                     "\"SerializerTests.Load.corrupt\""));
    CHECK(f.Flushed("SerializerTests.Load.corrupt") == original);
    // Thirteen elements less two unknown and five unreadable leave six.
    CHECK(set.count() == 6);

    CHECK(set.Get<CurrencySavable>()->value() == 70);
    CHECK(set.Get<RewardProgressSavable>()->value() == 55);
    // A null "Value" leaves the savable at its class default instead of making it null or empty.
    CHECK(set.Get<ItemFeaturedSavable>()->value() == "Default");
    auto collection = set.Get<CollectionSavable>();
    CHECK(collection->IsUnlocked("gem")); // presence counts, not the stored bool
    CHECK(collection->IsUnlocked("ruby"));
    // A null entry is dropped and its neighbours stay; it is not reported, unlike an entry of
    // another type such as 1.
    CHECK_FALSE(collection->IsUnlocked("gone"));
    CHECK(set.Get<MusicSettingSavable>()->value() == false);
    CHECK(set.Get<LastUnlockedCollectibleSavable>()->value() == "ruby");
    // Still six, so none of the Gets above had to create a savable, which would have rewritten the
    // document.
    CHECK(set.count() == 6);

    // The next write keeps the loaded order and drops what was skipped.
    set.Get<HighScoreSavable>();
    // Both HighScoreSavable elements were refused, so the Get made a new one and appended it.
    // RewardProgressSavable, read without a module name, is written back with one.
    CHECK(TypesIn(f.Document("SerializerTests.Load")) ==
          std::vector<std::string>{"CurrencySavable, StiltRunner", "RewardProgressSavable, StiltRunner",
                                   "ItemFeaturedSavable, StiltRunner", "CollectionSavable, StiltRunner",
                                   "MusicSettingSavable, StiltRunner",
                                   "LastUnlockedCollectibleSavable, StiltRunner",
                                   "HighScoreSavable, StiltRunner"});
}

TEST_CASE("an unreadable document is kept aside, reported once, and the set starts empty") {
    const char* key = "SerializerTests.Corrupt";
    const std::string kept = std::string(key) + ".corrupt";
    SUBCASE("not JSON, or not an array") {
        // The last text is cut off after a complete element. That element is not salvaged: a parse
        // failure anywhere rejects the whole document, whereas a bad element inside a valid array
        // costs only itself.
        for (const std::string text : {"not json {", R"({"$type": "CurrencySavable, StiltRunner"})",
                                       R"("text")", R"([{"$type": "CurrencySavable, StiltRunner"},)"}) {
            CAPTURE(text);
            SaveFixture f;
            f.Store().SetString(key, text);
            engine::LogCapture log;
            SavableSet set(key);
            CHECK(set.count() == 0);
            // The text moves instead of being copied: it is under the ".corrupt" key, already
            // flushed, and the original key is gone. A later load therefore does not meet it
            // again.
            CHECK(f.Document(kept) == text);
            CHECK(f.Flushed(kept) == text);
            CHECK_FALSE(f.Store().HasKey(key));
            CHECK(log.Count(engine::LogLevel::Error) == 1);
            CHECK(log.Contains(engine::LogLevel::Error,
                               std::string("[SavableSet] the document under \"") + key));

            CHECK(set.Get<CurrencySavable>()->value() == 0);
            // The Get above created the savable and wrote a new document under the key that had
            // just been emptied.
            CHECK(TypesIn(f.Document(key)) == std::vector<std::string>{"CurrencySavable, StiltRunner"});
        }
    }

    SUBCASE("a later unreadable document never replaces one kept before") {
        SaveFixture f;
        f.Store().SetString(kept, "first");
        f.Store().SetString(key, "second");
        // The plain ".corrupt" key is taken by "first", so "second" goes to the next free name,
        // ".2"; there is no ".1".
        SavableSet set(key);
        // Planted again because the load took the key away.
        f.Store().SetString(key, "second");
        set.Reload(); // the same text again: not kept twice
        f.Store().SetString(key, "third");
        set.Reload();
        CHECK(f.Document(kept) == "first");
        CHECK(f.Document(kept + ".2") == "second");
        CHECK(f.Document(kept + ".3") == "third");
        // Had the repeated "second" been kept again, it would have used ".3" and pushed "third" to
        // ".4".
        CHECK_FALSE(f.Store().HasKey(kept + ".4"));
    }
}

TEST_CASE("a saved value of the wrong type or range is kept aside with its document and starts from its "
          "default") {
    const char* key = "SerializerTests.Value";
    // One element to load and the exact wording expected for it in the error.
    struct Case {
        const char* element;
        const char* problem;
    };
    // An int must lie between -2147483648 and 2147483647, so 3000000000 and -3000000000 are
    // refused, not wrapped or clamped. Nothing is converted either: "3" is not an int, 2.5 is not
    // rounded and 0 is not false. One bad entry, such as "cap": 1, rejects the whole dictionary.
    const Case cases[] = {
        {R"({"$type": "LevelIndexSavable, StiltRunner", "Value": "3"})",
         "element 1 (LevelIndexSavable) does not hold a 32-bit integer \"Value\""},
        {R"({"$type": "LevelIndexSavable, StiltRunner", "Value": 3000000000})",
         "element 1 (LevelIndexSavable) does not hold a 32-bit integer \"Value\""},
        {R"({"$type": "LevelIndexSavable, StiltRunner", "Value": -3000000000})",
         "element 1 (LevelIndexSavable) does not hold a 32-bit integer \"Value\""},
        {R"({"$type": "LevelIndexSavable, StiltRunner", "Value": 2.5})",
         "element 1 (LevelIndexSavable) does not hold a 32-bit integer \"Value\""},
        {R"({"$type": "AudioSettingSavable, StiltRunner", "Value": 0})",
         "element 1 (AudioSettingSavable) does not hold a boolean \"Value\""},
        {R"({"$type": "ItemFeaturedSavable, StiltRunner", "Value": ["hat"]})",
         "element 1 (ItemFeaturedSavable) does not hold a string \"Value\""},
        {R"({"$type": "CollectionSavable, StiltRunner", "Dictionary": {"hat": true, "cap": 1}})",
         "element 1 (CollectionSavable) does not hold a \"Dictionary\" of booleans"},
        {R"({"$type": "CollectionSavable, StiltRunner", "Dictionary": ["hat"]})",
         "element 1 (CollectionSavable) does not hold a \"Dictionary\" of booleans"},
        {R"("LevelIndexSavable")", "element 1 is not an object"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.element);
        SaveFixture f;
        // A good element goes in front, which makes the bad one element 1 and lets the value 70
        // show that a neighbour is unaffected.
        const std::string original =
            std::string(R"([{"$type": "CurrencySavable, StiltRunner", "Value": 70}, )") + c.element + "]";
        f.Store().SetString(key, original);
        {
            // The capture must start before the set is built, as the constructor does the loading
            // and reporting.
            engine::LogCapture log;
            SavableSet set(key);
            CHECK(log.Count(engine::LogLevel::Error) == 1);
            CHECK(log.Count(engine::LogLevel::Warning) == 0);
            CHECK(log.Contains(engine::LogLevel::Error, std::string("[SavableSet] ") + key + ": " +
                                                            c.problem + "; the document is kept under \"" +
                                                            key + ".corrupt\""));
            CHECK(set.Get<CurrencySavable>()->value() == 70);
            // This and the following Gets create whatever did not load, and creating a savable
            // stores the set. The document is thus rewritten without the bad element, which is why
            // the restart below finds nothing to report.
            CHECK(set.Get<LevelIndexSavable>()->value() == 0);
            CHECK(set.Get<AudioSettingSavable>()->value() == true);
            CHECK(set.Get<ItemFeaturedSavable>()->value() == "Default");
            // Holds also for the row with "hat": true, because the dictionary is refused as a
            // whole and not entry by entry.
            CHECK_FALSE(set.Get<CollectionSavable>()->IsUnlocked("hat"));
        }
        // The player's text survives whole, on disk, and the next start reports nothing again.
        CHECK(f.Flushed(std::string(key) + ".corrupt") == original);
        f.Restart();
        engine::LogCapture log;
        SavableSet set(key);
        CHECK(log.Lines().empty());
        CHECK(set.Get<CurrencySavable>()->value() == 70);
        CHECK(f.Document(std::string(key) + ".corrupt") == original);
    }
}

TEST_CASE("a save entry that is not a document at all is kept aside as it was, not replaced") {
    // The entry is a typed preference value, since these rows are not text and never reach the
    // JSON parser.
    struct Case {
        engine::PrefValue entry;
        const char* problem;
    };
    const Case cases[] = {
        {engine::PrefValue(5), "it holds an integer, not a document"},
        {engine::PrefValue(2.5f), "it holds a number, not a document"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.problem);
        SaveFixture f;
        // Written straight to the store, past the sets, so they notice it only when ReloadSets
        // makes them read again.
        f.Store().SetValue(GameState::Key, c.entry);
        engine::LogCapture log;
        SaveFixture::ReloadSets();
        CHECK(GameState::Default().count() == 0);
        CHECK(log.Count(engine::LogLevel::Error) == 1);
        CHECK(log.Contains(engine::LogLevel::Error, std::string("[SavableSet] the document under \"") +
                                                        GameState::Key + "\" cannot be read (" + c.problem +
                                                        "); it is kept under \"DefaultGameState.corrupt\""));
        // FindValue gives the typed entry, so the comparison also proves that the integer 5 was
        // kept as an integer and not as the text "5". REQUIRE ends the case on null, before the
        // pointer is dereferenced.
        const engine::PrefValue* kept = f.Store().FindValue("DefaultGameState.corrupt");
        REQUIRE(kept);
        CHECK(*kept == c.entry);

        // Playing on writes a fresh document and leaves the kept entry alone.
        GameState::Default().Get<CurrencySavable>()->SetValue(3);
        f.Restart();
        CHECK(GameState::Default().Get<CurrencySavable>()->value() == 3);
        REQUIRE(f.Store().FindValue("DefaultGameState.corrupt"));
        CHECK(*f.Store().FindValue("DefaultGameState.corrupt") == c.entry);
    }
}

TEST_CASE("member names: the first character upper-cased, a one-character name whole") {
    struct Case {
        const char* name;
        const char* resolved;
    };
    // An empty name stays empty, "isInitialized" changes in its first letter only, and "1st" is
    // unchanged because a digit has no upper case.
    for (const Case c :
         {Case{"", ""}, Case{"a", "A"}, Case{"dictionary", "Dictionary"}, Case{"Value", "Value"},
          Case{"isInitialized", "IsInitialized"}, Case{"1st", "1st"}}) {
        CAPTURE(c.name);
        CHECK(SavableSetSerializer::ResolvePropertyName(c.name) == c.resolved);
    }
}

TEST_CASE("a document's text reads without the store: every element, the readable ones, or nothing") {
    SaveFixture f;
    using Result = SavableSetSerializer::ReadResult;
    // The last field is the beginning of the expected problem text, not all of it.
    struct Case {
        const char* text;
        Result result;
        std::size_t savables;
        const char* problems;
    };
    // Empty text counts as an empty document, not as a parse error. An unknown type still gives
    // Read, because skipping it is no problem; a non-object or a missing "$type" gives SomeUnread
    // along with the savables that did load. Unreadable is kept for text with no usable array, and
    // then the list stays empty.
    const Case cases[] = {
        {"", Result::Read, 0, ""},
        {"[]", Result::Read, 0, ""},
        {R"([{"$type": "CurrencySavable, StiltRunner", "Value": 7}, {"$type": "Gone, StiltRunner"}])",
         Result::Read, 1, ""},
        {R"([{"$type": "CurrencySavable, StiltRunner", "Value": 7}, 42, {"Value": 1}])", Result::SomeUnread,
         1, "element 1 is not an object; element 2 names no \"$type\""},
        {R"({"$type": "CurrencySavable, StiltRunner"})", Result::Unreadable, 0, "its root is not an array"},
        {R"([{"$type": )", Result::Unreadable, 0, "parse error"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        SaveSystem::Internal::SavableList savables;
        std::string problems;
        CHECK(SavableSetSerializer::Read(c.text, savables, problems) == c.result);
        CHECK(savables.size() == c.savables);
        // Only the start is compared, as the parse-error row names just the first words of the
        // message.
        CHECK(problems.starts_with(c.problems));
    }
    // Reading text leaves the store alone.
    CHECK_FALSE(f.Store().IsDirty());
}
