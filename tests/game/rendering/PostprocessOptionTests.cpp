/*
 * Checks how the text of the --post option is parsed and then applied to a settings object. Parse
 * fills an option or an error line, and ApplyTo switches effects on and off in settings that
 * already hold a designer's values. The first test follows accepted texts through both steps; the
 * second checks that a refused text changes nothing.
 */
#include <doctest/doctest.h>

#include <string>

#include "src/rendering/MobilePostprocessingSettings.h"
#include "src/rendering/PostprocessOption.h"

TEST_CASE("--post turns on exactly the named effects and keeps the designer's values") {
    struct Case {
        const char* text;
        // The columns keep this order in every row: "USE_VIGNETTE,USE_GRAIN" sets the fourth and
        // fifth, whatever order the text names them in.
        bool bloom, aberration, adjustments, grain, vignette, outline, blur;
    };
    const Case cases[] = {
        {"none", false, false, false, false, false, false, false},
        {"USE_BLOOM", true, false, false, false, false, false, false},
        {"USE_VIGNETTE,USE_GRAIN", false, false, false, true, true, false, false},
        {"BLUR,USE_SCREEN_OUTLINE,USE_ABERRATION,USE_ADJUSTMENTS", false, true, true, false, false, true,
         true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        PostprocessOption option;
        std::string error;
        REQUIRE(PostprocessOption::Parse(c.text, option, error));
        MobilePostprocessingSettings s;
        // The designer's look had the other effects on.
        s.bloomSettings.enabled = s.adjustmentsSettings.enabled = s.vignetteSettings.enabled = true;
        // Set only to be found again after ApplyTo, which may change the enabled flags but not an
        // effect's other values.
        s.vignetteSettings.intensity = 0.3f;
        option.ApplyTo(s);
        CHECK(s.bloomSettings.enabled == c.bloom);
        CHECK(s.chromaticAbberationSettings.enabled == c.aberration);
        CHECK(s.adjustmentsSettings.enabled == c.adjustments);
        CHECK(s.grainSettings.enabled == c.grain);
        CHECK(s.vignetteSettings.enabled == c.vignette);
        CHECK(s.outlineSettings.enabled == c.outline);
        CHECK(s.blurSettings.enabled == c.blur);
        CHECK(s.vignetteSettings.intensity == doctest::Approx(0.3));
        // Without a quality in the text, the one already in the settings stays.
        CHECK(s.bloomSettings.quality == BloomSettings::BloomQuality::Medium);
    }
    PostprocessOption high;
    std::string error;
    // A quality follows its effect after a colon and does not affect the other names in the list.
    REQUIRE(PostprocessOption::Parse("USE_GRAIN,USE_BLOOM:High", high, error));
    MobilePostprocessingSettings s;
    high.ApplyTo(s);
    CHECK(s.bloomSettings.enabled);
    CHECK(s.grainSettings.enabled);
    CHECK(s.bloomSettings.quality == BloomSettings::BloomQuality::High);
}

TEST_CASE("--post refuses an unknown effect or quality with one line and leaves the option as it was") {
    struct Case {
        const char* text;
        const char* says;
    };
    // Names are case-sensitive, "none" is valid only on its own, and an empty text or a trailing
    // comma counts as an effect with an empty name.
    const Case cases[] = {
        {"", "unknown effect ''"},
        {"USE_BLOM", "unknown effect 'USE_BLOM'"},
        {"use_bloom", "unknown effect 'use_bloom'"},
        {"USE_BLOOM,", "unknown effect ''"},
        {"none,USE_BLOOM", "unknown effect 'none'"},
        {"USE_BLOOM:Ultra", "only USE_BLOOM takes a quality"},
        {"USE_BLOOM:", "only USE_BLOOM takes a quality"},
        {"USE_GRAIN:High", "only USE_BLOOM takes a quality"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        PostprocessOption option;
        // A marker value. "USE_BLOOM," fails only after a valid name, so Parse must not write to
        // the option before the whole text is accepted.
        option.effects = 5;
        std::string error;
        CHECK_FALSE(PostprocessOption::Parse(c.text, option, error));
        // Position 0 means that the line starts with the option's name.
        CHECK(error.find("--post: ") == 0);
        CHECK(error.find(c.says) != std::string::npos);
        CHECK(option.effects == 5);
    }
}
