// Scrambled service keys: round trips, fresh scrambles, surrogates, text that cannot be stored or
// read back, and the platform choice of a key pair.
#include <doctest/doctest.h>

#include <string>

#include "engine/platform/Application.h"
#include "src/core/keys/MobileKeyPair.h"
#include "src/core/keys/MobileKeyPairWithEnviro.h"
#include "src/core/keys/SecureAssetString.h"
#include "src/core/keys/UniversalKeyWithEnviro.h"
#include "src/core/keys/Utf16Text.h"

using engine::RuntimePlatform;
using KeyManagement::Internal::MobileKeyPair;
using KeyManagement::Internal::MobileKeyPairWithEnviro;
using KeyManagement::Internal::SecureAssetString;
using KeyManagement::Internal::UniversalKeyWithEnviro;

namespace {

// Gives the UTF-16 units of a text for comparison with savedValue. REQUIRE ends the calling test
// on malformed UTF-8, so a caller never goes on with half-converted units.
std::u16string Units(const std::string& text) {
    std::u16string units;
    REQUIRE(Utf16Text::FromUtf8(text, units));
    return units;
}

// Uses the failure of the conversion to UTF-8 as the test: an unpaired surrogate is the one thing
// that makes UTF-16 ill-formed.
bool HasLoneSurrogate(const std::u16string& units) {
    std::string ignored;
    return !Utf16Text::ToUtf8(units, ignored);
}

// The member initialiser reads the platform at construction, so the scope must be declared before
// the first SetPlatform. The destructor also runs when a REQUIRE leaves the test early.
struct PlatformScope {
    RuntimePlatform previous = engine::Application::platform();
    ~PlatformScope() { engine::Application::SetPlatform(previous); }
};

} // namespace

TEST_CASE("a set text reads back as it was and is never stored as it is") {
    const char* texts[] = {"",
                           "a",
                           "sdk-key-0123456789abcdef",
                           "Grüße, Ελλάδα, Москва",
                           "日本語のキー",
                           "emoji \xF0\x9F\x98\x80 and \xF0\x9D\x84\x9E outside the basic plane"};
    for (const char* text : texts) {
        CAPTURE(text);
        SecureAssetString secure(text);
        CHECK(secure.GetValue() == text);
        CHECK(secure.ToString() == text);
        // Scrambling works unit by unit and keeps the count, so an emoji takes two units here as
        // it does in plain UTF-16.
        CHECK(secure.savedValue.size() == Units(text).size());
        // Empty text has no unit to scramble, so its stored form is necessarily equal to it.
        if (*text) CHECK(secure.savedValue != Units(text));
        CHECK(secure.savedKey >= 0);
        CHECK(secure.savedKey < SecureAssetString::KEY / 2);
    }
}

TEST_CASE("every SetValue draws a new scramble, and AppendValue scrambles the whole text again") {
    SecureAssetString first("same key"), other("same key");
    bool differed = first.savedValue != other.savedValue;
    // Two random draws may coincide, so one equal pair proves nothing; up to eight further draws
    // are allowed before the test fails.
    for (int i = 0; i < 8 && !differed; ++i) {
        REQUIRE(other.SetValue("same key"));
        differed = first.savedValue != other.savedValue;
    }
    CHECK(differed);
    CHECK(other.GetValue() == "same key");

    const std::u16string before = first.savedValue;
    bool changed = false;
    // Appending nothing leaves the text alone, so a changed savedValue can only come from a new
    // scramble of the whole.
    for (int i = 0; i < 8 && !changed; ++i) {
        REQUIRE(first.AppendValue(""));
        changed = first.savedValue != before;
    }
    CHECK(changed);
    CHECK(first.GetValue() == "same key");
    REQUIRE(first.AppendValue("-2"));
    CHECK(first.GetValue() == "same key-2");
}

TEST_CASE("a scrambled unit may be a lone surrogate and still reads back") {
    // With this savedKey every unit is XORed with 0xD800: 'A' lands on a lone high surrogate.
    const std::int32_t key = SecureAssetString::KEY ^ 0xD800;
    SecureAssetString stored(std::u16string{char16_t(u'A' ^ 0xD800), char16_t(u'b' ^ 0xD800)}, key);
    CHECK(HasLoneSurrogate(stored.savedValue));
    CHECK(stored.GetValue() == "Ab");
}

TEST_CASE("text that is not UTF-8 is refused, and units that do not decode read as no key") {
    SecureAssetString secure("kept");
    const std::u16string kept = secure.savedValue;
    // In order: a continuation byte alone, an overlong NUL, a three-byte sequence cut short, an
    // encoded surrogate, a value above U+10FFFF, and good text followed by an invalid byte.
    const char* malformed[] = {"\x80", "\xC0\x80", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ok\xFF"};
    for (const char* text : malformed) {
        CAPTURE(text);
        CHECK_FALSE(secure.SetValue(text));
        CHECK(secure.savedValue == kept);
    }

    // A lone low surrogate once unscrambled: the stored pair was damaged.
    SecureAssetString damaged(std::u16string{char16_t(u'x' ^ 0x1234), char16_t(0xDC00 ^ 0x1234)},
                              SecureAssetString::KEY ^ 0x1234);
    std::string plain = "unchanged";
    // 99 is no valid index here, so reading 1 afterwards shows that the call wrote it: unit 0
    // decodes to 'x' and unit 1 is the lone surrogate.
    std::size_t bad = 99;
    CHECK_FALSE(damaged.TryGetValue(plain, &bad));
    CHECK(bad == 1);
    CHECK(damaged.GetValue().empty());
    // Appending needs the old text first, so it fails when that cannot be read.
    CHECK_FALSE(damaged.AppendValue("more"));
}

TEST_CASE("a key pair gives the running mobile platform's key and none off mobile") {
    PlatformScope restore;
    MobileKeyPair pair;
    REQUIRE(pair.androidKey.SetValue("android-unit"));
    REQUIRE(pair.iOSKey.SetValue("ios-unit"));
    // Production and dev keys differ in text, so the table shows which one Key() took: the dev one
    // is expected.
    MobileKeyPairWithEnviro enviro;
    REQUIRE(enviro.prodAndroidKey.SetValue("prod-android"));
    REQUIRE(enviro.devAndroidKey.SetValue("dev-android"));
    REQUIRE(enviro.devIOSKey.SetValue("dev-ios"));
    struct Case {
        RuntimePlatform platform;
        const char* expected;
        const char* expectedDev;
    };
    const Case cases[] = {{RuntimePlatform::Android, "android-unit", "dev-android"},
                          {RuntimePlatform::IOS, "ios-unit", "dev-ios"},
                          {RuntimePlatform::Desktop, "", ""},
                          {RuntimePlatform::Web, "", ""},
                          {RuntimePlatform::Headless, "", ""}};
    for (const Case& c : cases) {
        CAPTURE(engine::ToString(c.platform));
        engine::Application::SetPlatform(c.platform);
        CHECK(pair.Key() == c.expected);
        CHECK(enviro.Key() == c.expectedDev);
    }
    // The loop ended on Headless, so this answer must come from the argument and not from the
    // running platform.
    CHECK(pair.KeyFor(RuntimePlatform::Android) == "android-unit");

    UniversalKeyWithEnviro universal;
    REQUIRE(universal.prodKey.SetValue("prod"));
    REQUIRE(universal.developKey.SetValue("dev"));
    CHECK(universal.Key() == "dev");
}
