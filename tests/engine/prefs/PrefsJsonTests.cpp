/*
 * Checks the JSON text format on its own by writing a PrefMap to text, reading it back and
 * comparing, with no store or file involved. Floats are compared by bits and strings by bytes,
 * because a value that merely looks alike would still be a changed preference. UTF-8 validation is
 * tested directly as well, since it decides which keys are allowed.
 */
#include "engine/prefs/PrefsJson.h"

#include <doctest/doctest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using namespace engine;

namespace {

// A failed Read ends the calling test with the parser's error, and INFO adds the JSON text to the
// report of a failure in here.
PrefMap RoundTrip(const PrefMap& values) {
    std::string text, error;
    PrefsJson::Write(values, text);
    PrefMap back;
    INFO(text);
    REQUIRE_MESSAGE(PrefsJson::Read(text, back, error), error);
    return back;
}

} // namespace

TEST_CASE("PrefsJson: every float reads back bit for bit") {
    PrefMap values;
    // The fixed seed gives the same 3000 patterns on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int i = 0; i < 3000; ++i) {
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // NaN is left out because it only has to come back as some NaN, not with the same bits.
        if (!std::isnan(value)) values.emplace("r" + std::to_string(i), value);
    }
    using Limits = std::numeric_limits<float>;
    // The whole numbers, such as 3.0f and 16777216.0f (2 to the 24th), must not turn into ints on
    // the way.
    const float special[] = {0.0f,
                             -0.0f,
                             0.1f,
                             1e-30f,
                             -2.5f,
                             3.0f,
                             16777216.0f,
                             1e10f,
                             Limits::max(),
                             Limits::lowest(),
                             Limits::min(),
                             Limits::denorm_min(),
                             -Limits::denorm_min(),
                             Limits::infinity(),
                             -Limits::infinity()};
    for (float value : special)
        values.emplace("s" + std::to_string(values.size()), value);

    PrefMap back = RoundTrip(values);
    REQUIRE(back.size() == values.size());
    for (const auto& [key, value] : values) {
        INFO(key << " = " << std::get<float>(value));
        // std::get throws if the entry came back as another type, so this checks the type as well
        // as the bits.
        CHECK(std::bit_cast<std::uint32_t>(std::get<float>(back.at(key))) ==
              std::bit_cast<std::uint32_t>(std::get<float>(value)));
    }
}

TEST_CASE("PrefsJson: NaN survives as NaN") {
    PrefMap back = RoundTrip({{"nan", std::numeric_limits<float>::quiet_NaN()}});
    CHECK(std::isnan(std::get<float>(back.at("nan"))));
}

TEST_CASE("PrefsJson: any bytes in a string or a key read back unchanged") {
    const std::string texts[] = {
        "",
        "plain",
        "say \"hi\" \\ back\\slash /",
        "line\nbreak\r\ttab\b\f",
        std::string("nul\0inside", 10),
        "\x01\x1f\x7f",
        "h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x8f\x83", // é ✓ and a 4-byte emoji
        "\xf4\x8f\xbf\xbf",                           // U+10FFFF, the last code point
        "\xff\xfe",                                   // not UTF-8 at all
        "\xc0\xaf",                                   // overlong "/"
        "\xed\xa0\x80",                               // a surrogate
        "\xf4\x90\x80\x80",                           // above U+10FFFF
        "cut \xe2\x9c",                               // truncated sequence
        "\x80 lone continuation",
    };
    PrefMap values;
    for (const std::string& text : texts) {
        // The map's size makes the names unique, though with gaps: the first text adds v0 and a
        // key entry, so the second becomes v2.
        values.emplace("v" + std::to_string(values.size()), text);
        // Keys must be UTF-8: the store refuses others.
        if (PrefsJson::IsValidUtf8(text)) values.emplace("key " + text, 1);
    }

    PrefMap back = RoundTrip(values);
    // Comparing whole maps also catches lost or extra entries and changed types.
    CHECK(back == values);
}

TEST_CASE("PrefsJson: UTF-8 validation follows RFC 3629") {
    struct Case {
        // Read as a C string, so a sequence in this table cannot contain a NUL byte.
        const char* bytes;
        bool valid;
    };
    // The refused sequences sit right at the limits. For example, e0 9f bf would decode to U+07FF,
    // which fits in two bytes, ed bf bf to the surrogate U+DFFF, and f4 90 80 80 to U+110000, one
    // past the last code point.
    const Case cases[] = {
        {"", true},
        {"abc", true},
        {"\xc3\xa9", true},
        {"\xef\xbf\xbf", true},
        {"\xf0\x90\x80\x80", true},
        {"\xf4\x8f\xbf\xbf", true},
        {"\xc1\xbf", false},
        {"\xe0\x9f\xbf", false},
        {"\xed\xbf\xbf", false},
        {"\xf0\x8f\xbf\xbf", false},
        {"\xf4\x90\x80\x80", false},
        {"\xf5\x80\x80\x80", false},
        {"\xc3", false},
        {"\xe2\x9c", false},
        {"\xbf", false},
        {"\xc3\x28", false},
    };
    for (const Case& c : cases) {
        INFO(doctest::String(c.bytes));
        CHECK(PrefsJson::IsValidUtf8(c.bytes) == c.valid);
    }
}
