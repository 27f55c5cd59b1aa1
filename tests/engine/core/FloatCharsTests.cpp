/*
 * Checks three promises of FloatChars: Write gives short text that reads back to the same bits,
 * Read takes a plain leading number and reports where it stopped, and WriteFixed rounds to a set
 * number of decimals. All three work on pointer ranges, so the tests pass explicit ends and build
 * strings from the returned one.
 */
#include "engine/core/FloatChars.h"

#include <doctest/doctest.h>

#include <cstring>
#include <limits>
#include <string>

using namespace engine;

namespace {

std::string Text(float value) {
    char buffer[FloatChars::BufferSize];
    return {buffer, FloatChars::Write(buffer, buffer + sizeof buffer, value)};
}

} // namespace

TEST_CASE("FloatChars: the shortest text reads back bit for bit") {
    const float values[] = {0.1f,        0.25f,         1.0f / 3.0f,
                            -2.5e-7f,    3.4028235e38f, std::numeric_limits<float>::denorm_min(),
                            16777217.0f, 123456.79f};
    for (float value : values) {
        std::string text = Text(value);
        CAPTURE(text);
        float back = 0;
        auto [end, error] = FloatChars::Read(text.data(), text.data() + text.size(), back);
        CHECK(error == std::errc());
        CHECK(end == text.data() + text.size());
        // Compares bits because == is looser, treating 0 and -0 as equal.
        CHECK(std::memcmp(&back, &value, sizeof value) == 0);
    }
    CHECK(Text(0.1f) == "0.1");
    CHECK(Text(2.0f) == "2");
}

TEST_CASE("FloatChars: reading takes what from_chars takes and nothing more") {
    struct Case {
        const char* text;
        bool ok;
        double value;
        std::size_t used;
    };
    // used is the number of characters consumed: "-0.25x" stops at the x after 5, and "0x10"
    // yields just its leading 0. "1e400" is too large for a double, so it fails, yet the end still
    // moves past all 5 characters.
    const Case cases[] = {
        {"1.5", true, 1.5, 3}, {"-0.25x", true, -0.25, 5}, {"1e3", true, 1000, 3},
        {"+1", false, 0, 0},   {" 1", false, 0, 0},        {"0x10", true, 0, 1},
        {"", false, 0, 0},     {"abc", false, 0, 0},       {"1e400", false, 0, 5},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        double value = 0;
        const char* last = c.text + std::strlen(c.text);
        auto [end, error] = FloatChars::Read(c.text, last, value);
        CHECK((error == std::errc()) == c.ok);
        if (c.ok) CHECK(value == c.value);
        // For text that is no number at all the end is left unchecked, so the 0 in those rows is
        // never compared.
        if (c.ok || error == std::errc::result_out_of_range)
            CHECK(static_cast<std::size_t>(end - c.text) == c.used);
    }
}

TEST_CASE("FloatChars: fixed format rounds to the asked decimals") {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {{0.25, 2, "0.25"}, {1.0 / 3.0, 2, "0.33"}, {2.0 / 3.0, 2, "0.67"}, {1, 2, "1.00"},
                          {0, 0, "0"},       {-1.5, 1, "-1.5"}};
    for (const Case& c : cases) {
        char buffer[FloatChars::BufferSize];
        CHECK(std::string(buffer, FloatChars::WriteFixed(buffer, buffer + sizeof buffer, c.value,
                                                         c.decimals)) == c.text);
    }
}
