// Start-up to the home screen on the OpenGL ES backend, as a screenshot run or a window starts
// (an offscreen EGL context of the default 540 x 960 window on Mesa's llvmpipe): the context and
// the renderer with the baked atlases, the designer data, the game scene with every character,
// the pictures of the collection (one render and one GPU copy per character), and frames until
// the home screen is shown and drawn. The policy is accepted already, as on every start after the
// first. Each start ends with glFinish, so the GPU's share is counted too.
//
// The pictures alone are timed apart, as the game makes them (a GPU copy of each) and, for
// comparison, read back into a CPU texture each: alone (/0), and with the upload that must follow
// before a picture can be seen, forced here by one draw of each into the target (/1).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/EngineSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/TextFonts.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/Texture2D.h"
#include "engine/render/egl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasRenderSource.h"
#include "src/collection/Collection.h"
#include "src/collection/CollectionLoader.h"
#include "src/collection/CollectionPreviewGenerator.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/DesignLoader.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/game/SceneIndex.h"
#include "src/level/LevelLoader.h"
#include "src/scene/CharacterModels.h"
#include "src/scene/CollectionPreviewScene.h"
#include "src/scene/GameScenes.h"
#include "src/ui/panels/Panel.h"

namespace {

using namespace engine;

constexpr int Width = 540;
constexpr int Height = 960;
constexpr int MaxFrames = 600;

bool HomeShown() {
    for (const Panel* panel : Panel::All())
        if (panel->gameObject()->name == "HomePanel" && panel->isShown()) return true;
    return false;
}

// One start of the game, torn down in the right order (the scene, the systems, then the context).
struct Start {
    std::unique_ptr<EglOffscreenContext> context;
    std::unique_ptr<EngineSystems> systems;
    CanvasRenderSource canvas;
    int frames = 0;

    Start() {
        Log::SetMinimumLevel(LogLevel::Error);
        Runtime::Reset();
        Screen::SetSize(Width, Height);
        std::string error;
        context = EglOffscreenContext::Create({Width, Height, -1}, error);
        if (!context) throw std::runtime_error(error);
        GlRenderBackend::Options options;
        options.fonts = TextFonts::Load(STILT_FONTS_DIR);
        TextMetrics::SetFonts(options.fonts);
        std::unique_ptr<GlRenderBackend> backend = GlRenderBackend::Create(options, error);
        if (!backend) throw std::runtime_error(error);
        Resources::SetContentRoot(STILT_CONTENT_DIR);
        AssetDatabase::Clear();
        if (!DesignLoader::Load(error) || !LevelLoader::Install({}, error) ||
            !CollectionLoader::Install(stilt::CharacterModelTemplate, error))
            throw std::runtime_error(error);
        PreferenceStore::SetCurrent(nullptr);
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        GameSettings::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
        systems = std::make_unique<EngineSystems>(std::move(backend));
        Shader::ResetGlobals();
        systems->render().AddUiSource(&canvas);
        stilt::RegisterGameScenes();
        Runtime::LoadScene(SceneIndex::Game);
        // The frame that shows the home screen draws it too.
        while (frames < MaxFrames && !HomeShown()) {
            Runtime::Frame(1.0 / 60.0);
            ++frames;
        }
        glFinish();
        if (!HomeShown()) throw std::runtime_error("the home screen never showed");
    }
    ~Start() {
        Runtime::Reset();
        systems.reset();
        context.reset();
        Runtime::Reset();
    }
};

void GameStartup(benchmark::State& state) {
    int frames = 0;
    std::optional<Start> start;
    try {
        for (auto _ : state) {
            start.emplace();
            frames = start->frames;
            // Tearing down is not part of starting.
            state.PauseTiming();
            start.reset();
            state.ResumeTiming();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["frames_to_home"] = frames;
}
BENCHMARK(GameStartup)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A fresh generator under the started scene, ready to picture the collection.
CollectionPreviewGenerator& FreshGenerator() {
    stilt::BuildCollectionPreviews();
    // The earlier ones are hidden: the only active generator is the new one.
    auto* generator = Runtime::FindObjectOfType<CollectionPreviewGenerator>();
    if (!generator) throw std::runtime_error("no preview generator");
    generator->InitializeRendering();
    return *generator;
}

int CollectibleCount() {
    int count = 0;
    for (const Ref<Collectible>& c : Collection::Instance()->Collectibles())
        if (c) ++count;
    return count;
}

void CollectionPreviews(benchmark::State& state) {
    try {
        Start start;
        for (auto _ : state) {
            state.PauseTiming();
            CollectionPreviewGenerator& generator = FreshGenerator();
            state.ResumeTiming();
            generator.Generate();
            glFinish();
            state.PauseTiming();
            DestroyImmediate(generator.gameObject());
            state.ResumeTiming();
        }
        state.counters["previews"] = CollectibleCount();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(CollectionPreviews)->Unit(benchmark::kMillisecond);

// The same renders, each picture read back into a CPU texture.
void CollectionPreviewsByReadBack(benchmark::State& state) {
    try {
        Start start;
        RenderPipeline& pipeline = *RenderPipeline::Current();
        for (auto _ : state) {
            state.PauseTiming();
            CollectionPreviewGenerator& generator = FreshGenerator();
            state.ResumeTiming();
            RenderTexture& target = *generator.renderTexture;
            for (const Ref<Collectible>& entry : Collection::Instance()->Collectibles()) {
                Collectible* model =
                    Collection::Instance()->InstantiateTemplateOf(*entry, generator.content.get());
                if (!model) continue;
                CollectionPreviewGenerator::MoveToPreviewLayer(*model->transform());
                pipeline.RenderCamera(*generator.renderCamera);
                RenderTexture::SetActive(&target);
                auto picture = std::make_shared<Texture2D>(target.width(), target.height());
                picture->ReadPixels(
                    {0, 0, static_cast<float>(target.width()), static_cast<float>(target.height())}, 0, 0);
                picture->Apply();
                RenderTexture::SetActive(nullptr);
                if (state.range(0)) {
                    CommandBuffer draw("upload");
                    draw.CopyTexture(picture.get(), &target);
                    pipeline.ExecuteCommandBuffer(draw);
                }
                DestroyImmediate(model->gameObject());
                benchmark::DoNotOptimize(picture);
            }
            glFinish();
            state.PauseTiming();
            DestroyImmediate(generator.gameObject());
            state.ResumeTiming();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(CollectionPreviewsByReadBack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
