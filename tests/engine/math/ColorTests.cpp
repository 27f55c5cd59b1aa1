/*
 * Checks colour conversion, hex parsing and channel arithmetic with doctest cases that share no
 * state and can run in any order. The larger cases walk a table of inputs and expected values, and
 * CAPTURE adds the current entry to a failure report. Results that go through float rounding are
 * compared with a tolerance, while plain equality is kept for values that must come back
 * unchanged.
 */
#include <doctest/doctest.h>

#include "engine/math/Color.h"

using namespace engine;

TEST_CASE("Color: HSV round trip over pure hues, greys and mixed colours") {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn. For (0.2, 0.4, 0.6) the channel spread is 0.4, so s = 0.4
    // / 0.6 = 2/3 and, with blue largest, h = (4 + (0.2 - 0.4) / 0.4) / 6 = 7/12.
    const Case cases[] = {
        {Color::Red(), 0, 1, 1},
        {Color{1, 1, 0, 1}, 1.0f / 6, 1, 1},
        {Color::Green(), 1.0f / 3, 1, 1},
        {Color{0, 1, 1, 1}, 0.5f, 1, 1},
        {Color::Blue(), 2.0f / 3, 1, 1},
        {Color{1, 0, 1, 1}, 5.0f / 6, 1, 1},
        {Color{1, 0, 0.5f, 1}, 11.0f / 12, 1, 1}, // hue just below a full turn
        {Color::Gray(), 0, 0, 0.5f},
        {Color::Black(), 0, 0, 0},
        {Color::White(), 0, 0, 1},
        {Color{0.2f, 0.4f, 0.6f, 1}, 7.0f / 12, 2.0f / 3, 0.6f},
        {Color{0.5f, 0.25f, 0.25f, 1}, 0, 0.5f, 0.5f},
        {Color{0.1f, 0.05f, 0.02f, 1}, 0.0625f, 0.8f, 0.1f},
    };
    for (const Case& c : cases) {
        CAPTURE(c.rgb);
        // Greys expect 0 for hue and saturation, so starting at -1 exposes an output that was
        // never written.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        CHECK(h == doctest::Approx(c.h).epsilon(1e-5));
        CHECK(s == doctest::Approx(c.s).epsilon(1e-5));
        CHECK(v == doctest::Approx(c.v).epsilon(1e-5));
        CHECK(Approximately(Color::HSVToRGB(h, s, v), c.rgb, 1e-5f));
    }
}

TEST_CASE("Color: HSVToRGB wraps hue and clamps only without hdr") {
    CHECK(Approximately(Color::HSVToRGB(1.0f, 1, 1), Color::Red()));
    CHECK(Approximately(Color::HSVToRGB(1.0f / 3 + 2.0f, 1, 1), Color::Green()));
    CHECK(Approximately(Color::HSVToRGB(0.5f, 0, 0.3f), Color{0.3f, 0.3f, 0.3f, 1}));
    CHECK(Approximately(Color::HSVToRGB(0, 1, 2), Color{2, 0, 0, 1}));
    CHECK(Approximately(Color::HSVToRGB(0, 1, 2, false), Color{1, 0, 0, 1}));
    // The clamp acts on the finished channels: (2, 1, 1) becomes white. Clamping v first would
    // give (1, 0.5, 0.5).
    CHECK(Approximately(Color::HSVToRGB(0, 0.5f, 2, false), Color{1, 1, 1, 1}));
}

TEST_CASE("Color: FromHex") {
    struct Good {
        const char* text;
        Color expected;
    };
    const Good good[] = {
        {"#FF8000", {1, 128.0f / 255, 0, 1}},
        {"#ff800080", {1, 128.0f / 255, 0, 128.0f / 255}},
        {"00Ff00", {0, 1, 0, 1}},
        {"#000000", {0, 0, 0, 1}},
        {"#FFFFFF00", {1, 1, 1, 0}},
    };
    for (const Good& g : good) {
        CAPTURE(g.text);
        auto parsed = Color::FromHex(g.text);
        // REQUIRE ends the test case here, so the dereference below never sees an empty optional.
        REQUIRE(parsed.has_value());
        CHECK(Approximately(*parsed, g.expected, 1e-6f));
    }
    for (const char* bad :
         {"", "#", "#FF80", "#FF8000F", "#FF80000000", "#GG0000", "#FF 000", "##FF8000", "0x00FF00"}) {
        CAPTURE(bad);
        CHECK_FALSE(Color::FromHex(bad).has_value());
        // A failed parse must leave the caller's colour as it was.
        Color untouched = Color::Blue();
        CHECK_FALSE(Color::TryParseHex(bad, untouched));
        CHECK(untouched == Color::Blue());
    }
}

TEST_CASE("Color: arithmetic, Lerp and approximate compare") {
    Color a{0.2f, 0.4f, 0.6f, 1}, b{0.6f, 0.2f, 1, 0.5f};
    // Arithmetic does not clamp, so blue reaches 1.6 and alpha 1.5.
    CHECK(Approximately(a + b, Color{0.8f, 0.6f, 1.6f, 1.5f}));
    CHECK(Approximately(b - a, Color{0.4f, -0.2f, 0.4f, -0.5f}));
    CHECK(Approximately(a * b, Color{0.12f, 0.08f, 0.6f, 0.5f}));
    CHECK(Approximately(a * 2.0f, Color{0.4f, 0.8f, 1.2f, 2}));
    CHECK(Approximately(Color::Lerp(a, b, 0.5f), Color{0.4f, 0.3f, 0.8f, 0.75f}));
    // Exact equality holds because t is clamped to 0..1 and the ends must return the inputs
    // themselves.
    CHECK(Color::Lerp(a, b, 4.0f) == b);
    CHECK(Color::Lerp(a, b, -1.0f) == a);
    CHECK(Color::Clear().a == 0.0f);
    CHECK(Color{}.a == 1.0f);
    CHECK_FALSE(Approximately(a, a.WithAlpha(0.99f)));
}
