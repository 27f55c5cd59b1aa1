/*
 * Checks what each post-processing record does to a material and to the shader globals when its
 * values are applied. A table drives the records that have a keyword: an active one switches the
 * keyword on and pushes its values, an inactive one switches it off and pushes nothing. Blur and
 * the base class are tested separately, since blur has no keyword and the base class only reports
 * an error. Globals are shared static state, so they are reset before each record is applied.
 */
#include <doctest/doctest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "src/rendering/MobilePostprocessingSettings.h"

using engine::LogCapture;
using engine::Material;
using engine::Shader;

namespace {

// Reads 0 for a global that was never set, which is the value the inactive rows expect.
float Global(const char* name) {
    return Shader::GetGlobalFloat(Shader::PropertyToID(name));
}

// Tells a global that was never set from one that was set to 0, which Global alone cannot do.
bool Pushed(const char* name) {
    return Shader::HasGlobal(Shader::PropertyToID(name));
}

} // namespace

TEST_CASE("each effect record switches its keyword and pushes its values only while it is active") {
    struct Case {
        const char* what;
        // Returns a reference into the settings it is given. The lambdas spell out the reference
        // return type, because a deduced one would return a copy of the record.
        std::function<PostprocessSettings&(MobilePostprocessingSettings&)> setUp;
        const char* keyword;
        bool active;
        const char* global;
        float value;
    };
    using S = MobilePostprocessingSettings;
    const Case cases[] = {
        {"bloom on",
         [](S& s) -> PostprocessSettings& {
             s.bloomSettings.enabled = true;
             s.bloomSettings.threshold = 0.6f;
             return s.bloomSettings;
         },
         "USE_BLOOM", true, "_BloomThreshold", 0.6f},
        {"bloom off", [](S& s) -> PostprocessSettings& { return s.bloomSettings; }, "USE_BLOOM", false,
         "_BloomThreshold", 0},
        {"aberration offset 2 shifts by 0.01",
         [](S& s) -> PostprocessSettings& {
             s.chromaticAbberationSettings.enabled = true;
             // The value pushed is the offset scaled down, not the raw setting.
             s.chromaticAbberationSettings.offset = 2;
             return s.chromaticAbberationSettings;
         },
         "USE_ABERRATION", true, "_AberrationOffset", 0.01f},
        {"aberration with offset 0 is off",
         [](S& s) -> PostprocessSettings& {
             s.chromaticAbberationSettings.enabled = true;
             // Enabled alone is not enough: with an offset of 0 the record counts as inactive, so
             // the keyword goes off and no global is set.
             s.chromaticAbberationSettings.offset = 0;
             return s.chromaticAbberationSettings;
         },
         "USE_ABERRATION", false, "_AberrationOffset", 0},
        {"adjustments",
         [](S& s) -> PostprocessSettings& {
             s.adjustmentsSettings.enabled = true;
             s.adjustmentsSettings.saturation = 0.25f;
             return s.adjustmentsSettings;
         },
         "USE_ADJUSTMENTS", true, "_Saturation", 0.25f},
        {"grain",
         [](S& s) -> PostprocessSettings& {
             // Only the flag is set, so the 0.5 expected below is the default intensity.
             s.grainSettings.enabled = true;
             return s.grainSettings;
         },
         "USE_GRAIN", true, "_GrainIntensity", 0.5f},
        {"grain with intensity 0 is off",
         [](S& s) -> PostprocessSettings& {
             s.grainSettings.enabled = true;
             s.grainSettings.intensity = 0;
             return s.grainSettings;
         },
         "USE_GRAIN", false, "_GrainIntensity", 0},
        {"vignette radius 0.5 pushes -0.5",
         [](S& s) -> PostprocessSettings& {
             s.vignetteSettings.enabled = true;
             s.vignetteSettings.radius = 0.5f;
             return s.vignetteSettings;
         },
         "USE_VIGNETTE", true, "_VignetteRadius", -0.5f},
        {"vignette with intensity 0 is off",
         [](S& s) -> PostprocessSettings& {
             s.vignetteSettings.enabled = true;
             s.vignetteSettings.intensity = 0;
             return s.vignetteSettings;
         },
         "USE_VIGNETTE", false, "_VignetteRadius", 0},
        {"outline offset 0.01 pushes -0.01",
         [](S& s) -> PostprocessSettings& {
             // The offset is left at its default of 0.01 and arrives with its sign reversed.
             s.outlineSettings.enabled = true;
             return s.outlineSettings;
         },
         "USE_SCREEN_OUTLINE", true, "_ScreenOutlineOffset", -0.01f},
        {"outline with offset 0 is off",
         [](S& s) -> PostprocessSettings& {
             s.outlineSettings.enabled = true;
             s.outlineSettings.offset = 0;
             return s.outlineSettings;
         },
         "USE_SCREEN_OUTLINE", false, "_ScreenOutlineOffset", 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // Without this, the _BloomThreshold pushed by "bloom on" would still be there for "bloom
        // off", and its check for an unset global would fail.
        Shader::ResetGlobals();
        MobilePostprocessingSettings settings;
        PostprocessSettings& record = c.setUp(settings);
        Material material("MobilePostprocessing");
        // Left on by an earlier reload: an inactive record must switch it off.
        material.EnableKeyword(c.keyword);
        record.SetPropertiesToMaterial(material);
        CHECK(material.IsKeywordEnabled(c.keyword) == c.active);
        // The global must be absent, not merely 0, when the record is inactive.
        CHECK(Pushed(c.global) == c.active);
        CHECK(Global(c.global) == doctest::Approx(c.value));
    }
}

TEST_CASE("blur pushes its offset only when it repeats, and a record class without a body says so") {
    const int offsetId = Shader::PropertyToID("_BlurOffset");
    for (int iterations : {0, 1, 2}) {
        CAPTURE(iterations);
        Shader::ResetGlobals();
        BlurSettings blur;
        blur.enabled = true;
        blur.iterations = iterations;
        blur.offset = 3;
        Material material("MobilePostprocessing");
        blur.SetPropertiesToMaterial(material);
        // The offset is expected among the globals for 0 and 2 iterations and must be absent for
        // exactly 1.
        CHECK(Shader::HasGlobal(offsetId) == (iterations != 1));
        // Blur is enabled here and still leaves the material without a keyword.
        CHECK(material.keywords().empty());
    }

    // Gives the base class a keyword but does not override SetPropertiesToMaterial, so the base
    // version runs.
    struct Bare : PostprocessSettings {
        Bare() : PostprocessSettings("USE_NOTHING") {}
    } bare;
    LogCapture log;
    Material material("MobilePostprocessing");
    bare.SetPropertiesToMaterial(material);
    // The message includes the keyword, which tells a maintainer which record lacks its own
    // function.
    CHECK(log.Contains(
        engine::LogLevel::Error,
        "[PostprocessSettings] Postprocess settings of keyword USE_NOTHING are not have implemented "
        "body of SetPropertiesToMaterial function"));
    // The base version only reports; it does not switch USE_NOTHING on.
    CHECK(material.keywords().empty());
}
