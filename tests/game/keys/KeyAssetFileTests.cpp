// The key asset: what is written reads back, every bad entry is one error naming it and costs only
// that key, and a missing or unreadable asset leaves the game with nothing configured.
#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/ContentFolder.h"
#include "engine/resources/Resources.h"
#include "game/assets/AssetScope.h"
#include "src/core/keys/KeyAssetFile.h"
#include "src/core/keys/KeyManager.h"
#include "src/core/keys/KeyManagerLoader.h"

using assets_test::AssetScope;
using KeyManagement::Internal::SecureAssetString;
using nlohmann::json;

namespace {

// Every entry set to a text of its own, a few outside the basic Latin range.
void FillAll(KeyManager& keys) {
    // The counter gives the longer ending to the first of each three entries. Its last character
    // takes four bytes in UTF-8 and two 16-bit units when scrambled, so surrogate pairs are
    // covered. The entry name in the text makes each value unique, so swapped entries would be
    // noticed.
    int i = 0;
    for (const KeyAssetFile::Entry& entry : KeyAssetFile::Entries())
        REQUIRE(entry.in(keys).SetValue(entry.Name() + (i++ % 3 ? "-key" : "-ключ-\xF0\x9F\x94\x91")));
}

std::string Plain(const KeyManager& keys, const char* name) {
    const KeyAssetFile::Entry* entry = KeyAssetFile::Find(name);
    // A misspelt name in a test stops here, before the null entry is used.
    REQUIRE(entry);
    return entry->of(keys).GetValue();
}

std::string ShippedText() {
    // Opened as binary and read past the loader, so searches run on the exact bytes of the file.
    std::ifstream file(std::string(STILT_CONTENT_DIR) + "/" + KeyAssetFile::FileName, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

TEST_CASE("the written asset reads back every key, with nothing to report") {
    KeyManager written;
    FillAll(written);
    const std::string text = KeyAssetFile::Write(written);
    KeyManager read;
    std::vector<std::string> problems;
    REQUIRE(KeyAssetFile::Read(text, read, problems));
    CHECK(problems.empty());
    for (const KeyAssetFile::Entry& entry : KeyAssetFile::Entries()) {
        CAPTURE(entry.Name());
        CHECK(entry.of(read).GetValue() == entry.of(written).GetValue());
        // The scrambling key has to survive as well, not just the text it decodes to.
        CHECK(entry.of(read).savedKey == entry.of(written).savedKey);
        // Scrambled: no key can be found in the file by searching for it.
        CHECK(text.find(entry.of(written).GetValue()) == std::string::npos);
    }
    CHECK(read.MediationSdkKey().Key() == written.MediationSdkKey().Key());

    // A unit that is a lone surrogate once scrambled survives the file.
    KeyManager lone;
    // 'k' is 0x006B, and XOR with 0xD800 gives 0xD86B, half of a surrogate pair with no partner.
    // Unscrambling applies savedKey and KEY, whose difference is again 0xD800, and yields 'k'.
    // Such a unit is not valid text on its own, so it only survives because units are stored as
    // numbers.
    lone.mediationSdkKey.key =
        SecureAssetString(std::u16string{char16_t(u'k' ^ 0xD800)}, SecureAssetString::KEY ^ 0xD800);
    KeyManager loneRead;
    REQUIRE(KeyAssetFile::Read(KeyAssetFile::Write(lone), loneRead, problems));
    CHECK(problems.empty());
    // Compares the scrambled units themselves, then the decoded text, so a unit replaced on the
    // way would be seen.
    CHECK(loneRead.mediationSdkKey.key.savedValue == lone.mediationSdkKey.key.savedValue);
    CHECK(loneRead.MediationSdkKey().Key() == "k");
}

TEST_CASE("a bad entry is one problem naming it, only that key is lost") {
    KeyManager good;
    FillAll(good);
    const json base = json::parse(KeyAssetFile::Write(good));
    // A savedValue whose first unit unscrambles to a lone low surrogate.
    const std::int32_t sdkKey = base["mediationSdkKey"]["key"]["savedKey"].get<std::int32_t>();
    // Unscrambling is unit ^ savedKey ^ KEY, so applying both keys to 0xDC00 here makes them
    // cancel out on reading and leaves 0xDC00. The mask cuts the 32-bit keys down to one 16-bit
    // unit.
    const unsigned loneUnit =
        (0xDC00u ^ static_cast<unsigned>(sdkKey) ^ static_cast<unsigned>(SecureAssetString::KEY)) & 0xFFFFu;
    // `damage` edits a copy of the good asset, and `problem` is a part of the one message expected
    // from it.
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
        const char* problem;
    };
    // Covers each level at which an entry can break: a single unit, the list of units, savedKey,
    // the entry as a whole and finally the decoded text. 70000 is above 65535, and 1 << 40 is the
    // 1099511627776 in the message.
    const Case cases[] = {
        {"unit too large", [](json& j) { j["mediationSdkKey"]["key"]["savedValue"][1] = 70000; },
         "mediationSdkKey.key: savedValue[1]: expected a 16-bit code unit (0 to 65535), got 70000"},
        {"negative unit", [](json& j) { j["mediationSdkKey"]["key"]["savedValue"][0] = -1; },
         "mediationSdkKey.key: savedValue[0]: expected a 16-bit code unit"},
        {"fractional unit", [](json& j) { j["mediationSdkKey"]["key"]["savedValue"][2] = 1.5; },
         "mediationSdkKey.key: savedValue[2]: expected a 16-bit code unit (0 to 65535), got 1.5"},
        {"text in place of units", [](json& j) { j["mediationSdkKey"]["key"]["savedValue"] = "plain"; },
         "mediationSdkKey.key: savedValue: expected an array"},
        {"no savedKey", [](json& j) { j["mediationSdkKey"]["key"].erase("savedKey"); },
         "mediationSdkKey.key: savedKey: expected an integer"},
        {"savedKey past 32 bits", [](json& j) { j["mediationSdkKey"]["key"]["savedKey"] = 1ll << 40; },
         "mediationSdkKey.key: savedKey: 1099511627776 is outside the 32-bit range"},
        {"entry missing", [](json& j) { j.erase("mediationSdkKey"); }, "mediationSdkKey.key: missing"},
        {"entry not an object", [](json& j) { j["mediationSdkKey"] = 5; },
         "mediationSdkKey.key: expected an object holding key"},
        {"does not decode", [&](json& j) { j["mediationSdkKey"]["key"]["savedValue"][0] = loneUnit; },
         "mediationSdkKey.key: does not decode: unit 0 unscrambles to an unpaired surrogate"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // Each case starts from the intact asset, so damage does not add up and exactly one
        // problem is due.
        json damaged = base;
        c.damage(damaged);
        KeyManager read;
        std::vector<std::string> problems;
        // Read() still succeeds with a bad entry; the problem list is the only sign of it. Callers
        // have to look at both.
        REQUIRE(KeyAssetFile::Read(damaged.dump(), read, problems));
        REQUIRE(problems.size() == 1);
        // rfind with position 0 can match only at the start, so the message must begin with the
        // file name.
        CHECK(problems[0].rfind(std::string(KeyAssetFile::FileName) + ": ", 0) == 0);
        CHECK(problems[0].find(c.problem) != std::string::npos);
        CHECK(problems[0].find("not configured") != std::string::npos);
        // The damaged key reads as empty, which is how an unset key looks to its users.
        CHECK(read.MediationSdkKey().Key().empty());
        CHECK(Plain(read, "mediationInterstitialKey.androidKey") ==
              Plain(good, "mediationInterstitialKey.androidKey"));
        CHECK(Plain(read, "appStoreAppId.key") == Plain(good, "appStoreAppId.key"));
    }

    // A misspelt entry: the real one is missing and the stray one is named; nothing else is lost.
    json misspelt = base;
    // The value is copied to the wrong name before the right one is erased, so the asset holds the
    // same data under a name nobody looks up.
    misspelt["eventLogKey"]["andriodKey"] = misspelt["eventLogKey"]["androidKey"];
    misspelt["eventLogKey"].erase("androidKey");
    KeyManager read;
    std::vector<std::string> problems;
    REQUIRE(KeyAssetFile::Read(misspelt.dump(), read, problems));
    // One slip gives two problems, in this order: the entry that is missing, then the one that is
    // unknown.
    REQUIRE(problems.size() == 2);
    CHECK(problems[0].find("eventLogKey.androidKey: missing") != std::string::npos);
    CHECK(problems[1].find("eventLogKey: \"andriodKey\": unknown entry") != std::string::npos);
    CHECK(Plain(read, "eventLogKey.iOSKey") == Plain(good, "eventLogKey.iOSKey"));
}

TEST_CASE("an asset from before the collector entry reads whole, that entry unset") {
    KeyManager good;
    FillAll(good);
    json older = json::parse(KeyAssetFile::Write(good));
    // Unlike mediationSdkKey, whose absence is a problem in the test above, this entry may be
    // absent without a report. That keeps older assets readable.
    older.erase("analyticsCollectorUrl");
    KeyManager read;
    std::vector<std::string> problems;
    REQUIRE(KeyAssetFile::Read(older.dump(), read, problems));
    CHECK(problems.empty());
    CHECK(read.AnalyticsCollectorUrl().Key().empty());
    CHECK(Plain(read, "appStoreAppId.key") == Plain(good, "appStoreAppId.key"));
}

TEST_CASE("the loader always leaves a KeyManager, reporting a broken asset once") {
    AssetScope assets;
    // doctest runs the test body again for each subcase, so each starts with its own AssetScope.
    SUBCASE("not JSON") {
        engine::LogCapture log;
        // The text breaks off after the colon, so parsing fails as a whole and no single entry can
        // be kept.
        KeyManager* keys = KeyManagerLoader::LoadText("{\"mediationSdkKey\": ");
        REQUIRE(keys);
        // The manager returned is also the shared instance, so code asking for Instance() finds
        // one even after a failed load.
        CHECK(keys == KeyManager::Instance());
        CHECK(keys->MediationSdkKey().Key().empty());
        CHECK(log.Count(engine::LogLevel::Error) == 1);
        CHECK(log.Contains(
            engine::LogLevel::Error,
            "[KeyManagerLoader] KeyManagement/KeyManager.json: not valid JSON; no service is configured"));
    }
    SUBCASE("no asset in the content folder") {
        engine::resources_test::ContentFolder empty;
        engine::LogCapture log;
        KeyManager* keys = KeyManagerLoader::LoadOnce();
        REQUIRE(keys);
        CHECK(keys->MediationRewardedKey().KeyFor(engine::RuntimePlatform::Android).empty());
        // The second call returns the same manager and does not try to report again, which keeps
        // the error count below at one.
        CHECK(KeyManagerLoader::LoadOnce() == keys);
        CHECK(log.Count(engine::LogLevel::Error) == 1);
        CHECK(log.Contains("[KeyManagerLoader] KeyManagement/KeyManager.json: cannot be read"));
    }
    SUBCASE("a bad entry among good ones") {
        KeyManager good;
        FillAll(good);
        json text = json::parse(KeyAssetFile::Write(good));
        // A string in place of the first unit spoils this entry alone: one error, an empty
        // attribution key and the other keys intact.
        text["attributionKey"]["key"]["savedValue"][0] = "x";
        engine::LogCapture log;
        KeyManager* keys = KeyManagerLoader::LoadText(text.dump());
        CHECK(log.Count(engine::LogLevel::Error) == 1);
        CHECK(log.Contains(
            "[KeyManagerLoader] KeyManagement/KeyManager.json: attributionKey.key: savedValue[0]"));
        CHECK(keys->AttributionKey().Key().empty());
        CHECK(keys->MediationSdkKey().Key() == good.MediationSdkKey().Key());
        // Keys never reach the log.
        for (const engine::LogLine& line : log.Lines())
            CHECK(line.text.find(good.MediationSdkKey().Key()) == std::string::npos);
    }
}

TEST_CASE("the shipped asset holds the ad network stand-in's keys, scrambled") {
    AssetScope assets;
    engine::resources_test::ContentFolder restoreRoot;
    engine::Resources::SetContentRoot(STILT_CONTENT_DIR);
    engine::LogCapture log;
    KeyManager* keys = KeyManagerLoader::LoadOnce();
    REQUIRE(keys);
    // Any bad or missing entry would be logged as an error, so zero errors means the whole shipped
    // asset was accepted.
    CHECK(log.Count(engine::LogLevel::Error) == 0);
    // The manager gives out unscrambled keys, so the raw file is read separately to see what it
    // really contains.
    const std::string text = ShippedText();
    for (const char* name :
         {"mediationSdkKey.key", "mediationInterstitialKey.androidKey", "mediationInterstitialKey.iOSKey",
          "mediationRewardedKey.androidKey", "mediationRewardedKey.iOSKey"}) {
        CAPTURE(name);
        const std::string key = Plain(*keys, name);
        CHECK(key.rfind("standin-", 0) == 0);
        // The decoded key must not occur in the file's bytes, which shows that it is stored
        // scrambled.
        CHECK(text.find(key) == std::string::npos);
    }
}
