/*
 * Draws one white object on a GL backend with and without the post-processing feature and compares
 * the frames pixel by pixel, once for each effect and once with all of them on. The fixture reads
 * the shipped shader and registers it under the name the feature's material is made with, so it
 * has to run before a feature is added. Each round takes the old feature out and adds a new one
 * with its own settings.
 */
#include <doctest/doctest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/GlFixture.h"
#include "engine/resources/Resources.h"
#include "src/rendering/MobilePostprocessingRendererFeature.h"
#include "src/rendering/MobilePostprocessingSettings.h"

using namespace engine;
using testing::GlFixture;
using testing::Near;

namespace {

// Bloom needs more than 64 pixels each way.
struct UberFixture : GlFixture {
    UberFixture() : GlFixture(128, 128) {
        const std::filesystem::path previous = Resources::ContentRoot();
        Resources::SetContentRoot(STILT_CONTENT_DIR);
        std::string source, error;
        REQUIRE_MESSAGE(Resources::ReadText(MobilePostprocessingRendererFeature::ShaderFile, source, error),
                        error);
        Resources::SetContentRoot(previous);
        REQUIRE_MESSAGE(
            backend->RegisterShader(MobilePostprocessingRendererFeature::ShaderName, "", source, error),
            error);
    }
};

} // namespace

TEST_CASE_FIXTURE(UberFixture, "the shipped uber shader compiles and draws every keyword variant and pass" *
                                   doctest::test_suite("gl")) {
    using S = MobilePostprocessingSettings;
    struct Case {
        const char* what;
        std::function<void(S&)> on;
        bool changesPicture;
    };
    // Only the first entry expects no change: with the feature added but its effects off, the
    // picture must come through as it was.
    const Case cases[] = {
        {"nothing", [](S&) {}, false},
        {"blur", [](S& s) { s.blurSettings.enabled = true; }, true},
        {"bloom, high",
         [](S& s) {
             s.bloomSettings.enabled = true;
             s.bloomSettings.quality = BloomSettings::BloomQuality::High;
             s.bloomSettings.threshold = 0.2f;
         },
         true},
        {"aberration",
         [](S& s) {
             s.chromaticAbberationSettings.enabled = true;
             s.chromaticAbberationSettings.offset = 4;
         },
         true},
        {"adjustments",
         [](S& s) {
             s.adjustmentsSettings.enabled = true;
             s.adjustmentsSettings.saturation = 0;
         },
         true},
        {"grain", [](S& s) { s.grainSettings.enabled = true; }, true},
        {"vignette", [](S& s) { s.vignetteSettings.enabled = true; }, true},
        {"outline",
         [](S& s) {
             s.outlineSettings.enabled = true;
             s.outlineSettings.offset = 0.03f;
         },
         true},
        {"all at once",
         [](S& s) {
             // The chained assignment only switches the effects on. The settings object is new, so
             // the strengths set by the single cases do not carry over.
             s.blurSettings.enabled = s.bloomSettings.enabled = s.chromaticAbberationSettings.enabled =
                 s.adjustmentsSettings.enabled = s.grainSettings.enabled = s.vignetteSettings.enabled =
                     s.outlineSettings.enabled = true;
         },
         true},
    };
    Put({0, 0, 5}, Mat("Unlit", Color::White()), {1.5f, 1.5f, 1.5f});
    // The reference has to be drawn before the first feature is added.
    const auto plain = Frame();
    std::shared_ptr<MobilePostprocessingRendererFeature> feature;
    for (const Case& c : cases) {
        CAPTURE(std::string(c.what));
        // The last round's feature has to go, or its effect would add to this one's. In the first
        // round there is none yet.
        if (feature) pipeline->RemoveFeature(feature.get());
        feature = std::make_shared<MobilePostprocessingRendererFeature>();
        feature->postprocessMaterial =
            std::make_shared<Material>(MobilePostprocessingRendererFeature::ShaderName);
        c.on(*feature->settings);
        // Opened before the feature is added, so a message from adding it or from drawing the
        // frame fails the case.
        LogCapture log;
        pipeline->AddFeature(feature);
        const auto pixels = Frame();
        CHECK(log.Lines().empty());
        // A pixel counts as changed when it is outside a tolerance of 4, so small rounding
        // differences do not matter. A real effect has to change more than 50 pixels of the 128 by
        // 128 frame.
        int changed = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            changed += !Near(pixels[i], plain[i], 4);
        if (c.changesPicture)
            CHECK(changed > 50);
        else
            CHECK(changed == 0);
    }
}
