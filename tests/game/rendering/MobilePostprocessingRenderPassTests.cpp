/*
 * Runs the real render pipeline against a backend that only records, then compares the recorded
 * blits and copies with an expected chain written as text. The fixture sets up an 800x600 screen,
 * a main camera and a feature with its material; a test installs settings, renders a frame and
 * gets one line per step. Expected chains are built from the same line format, so a wrong source,
 * size, depth buffer, pass or order shows up as a text difference. The tests also cover keywords,
 * the published bloom texture, other cameras and a missing material. Settings go in before the
 * feature is added to the pipeline, because keywords are set at that point.
 */
#include <doctest/doctest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "src/rendering/MobilePostprocessingRendererFeature.h"
#include "src/rendering/MobilePostprocessingSettings.h"

using namespace engine;
using Quality = BloomSettings::BloomQuality;

namespace {

// Every blit and copy as one line: source > destination, the destination's size (and depth
// buffer) when it is a temporary, and the material pass or "plain".
class ChainRecorder : public RecordingBackend {
public:
    std::vector<std::string> steps;

    void Blit(const Texture* source, const RenderTexture* destination, const Material* material,
              int pass) override {
        // The base class must record the call first, since Step reads its source and destination
        // names from the last recorded call.
        RecordingBackend::Blit(source, destination, material, pass);
        Step(destination, material ? " pass " + std::to_string(pass) : " plain");
    }
    void CopyTexture(const Texture* source, const RenderTexture* destination) override {
        RecordingBackend::CopyTexture(source, destination);
        Step(destination, " copy");
    }

private:
    // Builds a line such as "temp:_BloomTex>temp:_TempRT1 50x37 pass 1". A null destination stands
    // for the camera's own target and gets no size, which is why the composite reads
    // "temp:_PostprocessSourceCopy>camera pass 0".
    void Step(const RenderTexture* destination, const std::string& how) {
        const RecordedCall& call = calls().back();
        std::string line = call.source + ">" + call.destination;
        if (destination) {
            line += " " + std::to_string(destination->width()) + "x" + std::to_string(destination->height());
            if (destination->depth()) line += "+depth";
            // No expected chain contains " point", so a temporary with a filter other than
            // bilinear fails the comparison.
            if (destination->filterMode != FilterMode::Bilinear) line += " point";
        }
        steps.push_back(line + how);
    }
};

// Holds one pipeline, one feature and one main camera per test. The backend is declared before the
// pipeline that refers to it, so it is built first and destroyed last. The feature is not part of
// the pipeline until Install or Replace adds it, which leaves a test free to change its settings
// first.
struct PostprocessFixture : testing::EngineFixture {
    ChainRecorder backend;
    RenderPipeline pipeline{backend};
    std::shared_ptr<MobilePostprocessingRendererFeature> feature =
        std::make_shared<MobilePostprocessingRendererFeature>();
    Camera* camera = nullptr;

    PostprocessFixture() {
        Runtime::AddSystem(&pipeline);
        // Every expected size is worked out from 800x600: a quarter is 200x150, and a third is
        // 266x200 with the fraction dropped.
        Screen::SetSize(800, 600);
        // Shader globals are static and outlive a test, so a _BloomTex set by an earlier one is
        // cleared here.
        Shader::ResetGlobals();
        camera = AddCamera("Main Camera", Camera::MainCameraTag);
        feature->postprocessMaterial =
            std::make_shared<Material>(MobilePostprocessingRendererFeature::ShaderName);
        feature->postprocessMaterial->name = "uber";
    }
    // The screen size is static too, and some tests change it.
    ~PostprocessFixture() { Screen::Reset(); }

    static Camera* AddCamera(const char* name, const char* tag) {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        return go->AddComponent<Camera>();
    }

    // Configures before adding: the keywords are taken from the settings when the feature joins
    // the pipeline, and a later change to an enabled flag does not reach them without a reload.
    void Install(const std::function<void(MobilePostprocessingSettings&)>& configure) {
        configure(*feature->settings);
        pipeline.AddFeature(feature);
    }

    // A fresh feature in place of the last one, for a table of looks.
    void Replace(const std::function<void(MobilePostprocessingSettings&)>& configure) {
        // On the first call in a test the fixture's initial feature was never added, so the
        // pipeline is asked to remove one it does not hold.
        pipeline.RemoveFeature(feature.get());
        feature = std::make_shared<MobilePostprocessingRendererFeature>();
        feature->postprocessMaterial =
            std::make_shared<Material>(MobilePostprocessingRendererFeature::ShaderName);
        Install(configure);
    }

    // The frame's steps, one a line.
    std::string Frame() {
        // The recorder keeps its steps apart from the base class's calls, so both are emptied.
        // Counts and indexes a test reads after Frame() therefore cover that one frame only.
        backend.Clear();
        backend.steps.clear();
        Frames(1);
        return Lines(backend.steps);
    }

    // Each step ends with a newline, the last included, and no steps give an empty string.
    static std::string Lines(const std::vector<std::string>& steps) {
        std::string text;
        for (const std::string& step : steps)
            text += step + "\n";
        return text;
    }
};

const std::string Copy = "temp:_PostprocessSourceCopy";
const std::string Bloom = "temp:_BloomTex";
const std::string T1 = "temp:_TempRT1";
const std::string T2 = "temp:_BloomTemp2";
const std::string T3 = "temp:_BloomTemp3";

// Formats an expected line just as ChainRecorder::Step does; the two must change together. The
// size carries the "+depth" suffix where the target has a depth buffer.
std::string Blit(const std::string& from, const std::string& to, const char* size, int pass) {
    return from + ">" + to + " " + size + " pass " + std::to_string(pass);
}

// Copy has to be defined above these two: globals of one file are initialised in order of
// definition, and an earlier use would read an unbuilt string.
const std::string CopyIn = "camera>" + Copy + " 800x600 copy";
const std::string Composite = Copy + ">camera pass 0";

// Wraps the steps in between with the opening copy and the closing composite. The vector is taken
// by value, so the insertions stay local; an empty one gives just those two lines.
std::string Chain(std::vector<std::string> middle) {
    middle.insert(middle.begin(), CopyIn);
    middle.push_back(Composite);
    return PostprocessFixture::Lines(middle);
}

} // namespace

TEST_CASE_FIXTURE(PostprocessFixture,
                  "the post-processing chain of the main camera: every target, pass and order "
                  "for each bloom quality and blur, and every temporary released") {
    struct Case {
        const char* what;
        std::function<void(MobilePostprocessingSettings&)> configure;
        std::string chain;
    };
    // The quality is captured by value because the returned lambda outlives this call's parameter.
    auto bloom = [](Quality quality) {
        return [quality](MobilePostprocessingSettings& s) {
            s.bloomSettings.enabled = true;
            s.bloomSettings.quality = quality;
        };
    };
    // Bloom enters _BloomTex once with pass 2, and its other blits use pass 1. The targets shrink
    // step by step, the lowest pair is blitted down and up twice, and the way back ends in
    // _BloomTex, which makes 5, 7 and 9 blits for Low, Medium and High. Fractions are dropped: at
    // Low, 150 / 4 = 37.5 gives a height of 37, and at High, 400 / 6 = 66.7 gives a width of 66.
    const Case cases[] = {
        {"every effect off: one copy and one composite", [](MobilePostprocessingSettings&) {}, Chain({})},
        {"effects of the composite alone add no blit",
         [](MobilePostprocessingSettings& s) {
             // These five effects are all handled in the composite's pass 0, so the chain is the
             // same as with none.
             s.chromaticAbberationSettings.enabled = s.adjustmentsSettings.enabled = s.grainSettings.enabled =
                 s.vignetteSettings.enabled = s.outlineSettings.enabled = true;
         },
         Chain({})},
        {"bloom Low", bloom(Quality::Low),
         Chain({Blit(Copy, Bloom, "200x150+depth", 2), Blit(Bloom, T1, "50x37", 1),
                Blit(T1, Bloom, "200x150+depth", 1), Blit(Bloom, T1, "50x37", 1),
                Blit(T1, Bloom, "200x150+depth", 1)})},
        {"bloom Medium", bloom(Quality::Medium),
         Chain({Blit(Copy, Bloom, "200x150+depth", 2), Blit(Bloom, T1, "100x75", 1), Blit(T1, T2, "50x37", 1),
                Blit(T2, T1, "100x75", 1), Blit(T1, T2, "50x37", 1), Blit(T2, T1, "100x75", 1),
                Blit(T1, Bloom, "200x150+depth", 1)})},
        {"bloom High", bloom(Quality::High),
         Chain({Blit(Copy, Bloom, "400x300+depth", 2), Blit(Bloom, T1, "200x150", 1),
                Blit(T1, T2, "100x75", 1), Blit(T2, T3, "66x50", 1), Blit(T3, T2, "100x75", 1),
                Blit(T2, T3, "66x50", 1), Blit(T3, T2, "100x75", 1), Blit(T2, T1, "200x150", 1),
                Blit(T1, Bloom, "400x300+depth", 1)})},
        {"blur with 0 iterations",
         [](MobilePostprocessingSettings& s) {
             s.blurSettings.enabled = true;
             // Enabled but with nothing to repeat, blur gives the same chain as when it is off.
             s.blurSettings.iterations = 0;
         },
         Chain({})},
        {"blur once", [](MobilePostprocessingSettings& s) { s.blurSettings.enabled = true; },
         Chain({Blit(Copy, T1, "200x150+depth", 3), Blit(T1, Copy, "800x600", 3)})},
        {"blur twice at a third of the screen, then bloom Low reuses _TempRT1 at its own size",
         [](MobilePostprocessingSettings& s) {
             // Each iteration goes from the copy to _TempRT1 and back, so the blurred picture ends
             // up in the copy, where bloom then reads it. _TempRT1 is first 266x200 with depth,
             // then 50x37 without, which works only if the blur's target is not handed on to
             // bloom.
             s.blurSettings.enabled = true;
             s.blurSettings.iterations = 2;
             s.blurSettings.downsample = 3;
             s.bloomSettings.enabled = true;
             s.bloomSettings.quality = Quality::Low;
         },
         Chain({Blit(Copy, T1, "266x200+depth", 3), Blit(T1, Copy, "800x600", 3),
                Blit(Copy, T1, "266x200+depth", 3), Blit(T1, Copy, "800x600", 3),
                Blit(Copy, Bloom, "200x150+depth", 2), Blit(Bloom, T1, "50x37", 1),
                Blit(T1, Bloom, "200x150+depth", 1), Blit(Bloom, T1, "50x37", 1),
                Blit(T1, Bloom, "200x150+depth", 1)})},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.what));
        // Capturing starts before Replace, so a message logged while the feature is made counts as
        // well.
        LogCapture log;
        Replace(c.configure);
        // The second frame must repeat the first exactly, which shows that no state or temporary
        // carries over between frames.
        for (int frame = 0; frame < 2; ++frame) {
            CAPTURE(frame);
            CHECK(Frame() == c.chain);
            CHECK(pipeline.temporaryTargets().heldCount() == 0);
        }
        CHECK_FALSE(log.Contains("was not released"));
        CHECK(log.Lines().empty());
    }
}

TEST_CASE_FIXTURE(PostprocessFixture,
                  "bloom publishes _BloomTex for the composite, but not on a screen of 64 pixels") {
    Install([](MobilePostprocessingSettings& s) { s.bloomSettings.enabled = true; });
    const int bloomTexId = Shader::PropertyToID("_BloomTex");
    Frame();
    // These point at the recorded calls, so they are read before the next Frame() clears the
    // recording.
    auto textures = backend.Of(RenderCall::SetGlobalTexture);
    REQUIRE(textures.size() == 1);
    CHECK(textures[0]->propertyId == bloomTexId);
    CHECK(textures[0]->source == Bloom);
    // The global is set before the composite reads it.
    CHECK(backend.IndexOf(RenderCall::SetGlobalTexture) < backend.LastIndexOf(RenderCall::Blit));

    // One side of 64 is enough to skip bloom, whichever side it is; the other stays large in both
    // pairs.
    for (auto [w, h] : {std::pair{64, 600}, std::pair{800, 64}}) {
        CAPTURE(w);
        CAPTURE(h);
        Screen::SetSize(w, h);
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        CHECK(Frame() == PostprocessFixture::Lines({"camera>" + Copy + " " + size + " copy", Composite}));
        CHECK(backend.Count(RenderCall::SetGlobalTexture) == 0);
        // The keyword stays on because it follows the settings at reload, not the size of the
        // screen.
        CHECK(feature->postprocessMaterial->IsKeywordEnabled(BloomSettings::Keyword));
    }
}

TEST_CASE_FIXTURE(PostprocessFixture, "the material's keywords follow the records when the feature is made") {
    struct Case {
        const char* what;
        std::function<void(MobilePostprocessingSettings&)> configure;
        // Compared as a list, so the order in which keywords are switched on matters as well as
        // the set.
        std::vector<std::string> keywords;
    };
    const Case cases[] = {
        {"none", [](MobilePostprocessingSettings&) {}, {}},
        {"the shipped kind of look",
         [](MobilePostprocessingSettings& s) {
             s.bloomSettings.enabled = s.adjustmentsSettings.enabled = s.vignetteSettings.enabled = true;
         },
         {"USE_BLOOM", "USE_ADJUSTMENTS", "USE_VIGNETTE"}},
        {"every effect, in the order they are reloaded",
         [](MobilePostprocessingSettings& s) {
             // Seven effects are on but six keywords are expected: blur has none, being done by
             // its own blits before the composite.
             s.blurSettings.enabled = s.chromaticAbberationSettings.enabled = s.bloomSettings.enabled =
                 s.adjustmentsSettings.enabled = s.vignetteSettings.enabled = s.grainSettings.enabled =
                     s.outlineSettings.enabled = true;
         },
         {"USE_ABERRATION", "USE_BLOOM", "USE_ADJUSTMENTS", "USE_VIGNETTE", "USE_GRAIN",
          "USE_SCREEN_OUTLINE"}},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.what));
        Replace(c.configure);
        std::vector<std::string> names;
        for (int id : feature->postprocessMaterial->keywords())
            names.push_back(Shader::PropertyName(id));
        CHECK(names == c.keywords);
    }

    // Switched at run time: the chain follows at once, the keyword only after a reload.
    feature->settings->bloomSettings.enabled = feature->settings->blurSettings.enabled = false;
    CHECK(Frame() == Chain({}));
    CHECK(feature->postprocessMaterial->IsKeywordEnabled(BloomSettings::Keyword));
    // Default settings have every effect off, so the reload has to clear all six keywords.
    auto replaced = std::make_shared<MobilePostprocessingSettings>();
    feature->SetNewPostprocessingValues(replaced);
    CHECK(feature->settings == replaced);
    // Pointers are compared: the feature and its pass must share one settings object, or later
    // changes would reach only one of them.
    CHECK(feature->renderPass->settings == replaced);
    CHECK(feature->postprocessMaterial->keywords().empty());
}

TEST_CASE_FIXTURE(PostprocessFixture, "a camera that renders without post-processing gets no pass at all") {
    Install([](MobilePostprocessingSettings& s) { s.bloomSettings.enabled = true; });
    Camera* pictures = AddCamera("Preview Camera", "Untagged");
    pictures->depth = 5;
    // This flag keeps the feature's pass away from the camera altogether; a camera that merely
    // lacks the main tag still gets a plain blit.
    pictures->renderPostProcessing = false;
    Frame();
    // The main camera's chain only: its copy, seven bloom blits and the composite.
    CHECK(backend.steps.size() == 9);
    for (const RecordedCall* blit : backend.Of(RenderCall::Blit))
        CHECK(blit->camera != pictures);
    // Without a material it is not asked for one either: only the main camera reports it.
    feature->postprocessMaterial = nullptr;
    LogCapture log;
    Frame();
    CHECK(log.Count(LogLevel::Error) == 1);
}

TEST_CASE_FIXTURE(PostprocessFixture,
                  "another camera gets a plain blit onto itself, and no material is one error a frame") {
    Install([](MobilePostprocessingSettings& s) { s.bloomSettings.enabled = true; });
    // The tag decides the kind of pass, and the greater depth makes this camera render after the
    // main one, so its step comes last.
    Camera* second = AddCamera("Preview Camera", "Untagged");
    second->depth = 5;
    Frame();
    // A reference to the recorder's own list, which the next Frame() empties, so all reads of it
    // come before that.
    const std::vector<std::string>& steps = backend.steps;
    // The main camera's copy, seven bloom blits of Medium and the composite; then the other camera.
    REQUIRE(steps.size() == 10);
    CHECK(steps.front() == CopyIn);
    CHECK(steps[8] == Composite);
    CHECK(steps[9] == "camera>camera plain");
    auto blits = backend.Of(RenderCall::Blit);
    CHECK(blits.back()->camera == second);
    // With this camera inactive only the main one can report the missing material, so two frames
    // give exactly two errors.
    second->gameObject()->SetActive(false);

    feature->postprocessMaterial = nullptr;
    LogCapture log;
    // Empty text means that not even the opening copy is made without a material.
    CHECK(Frame() == "");
    CHECK(Frame() == "");
    CHECK(log.Count(LogLevel::Error) == 2);
    CHECK(log.Contains("[MobilePostprocessingRendererFeature] Missing postprocess material"));
}
