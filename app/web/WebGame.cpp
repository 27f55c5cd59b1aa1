#include "WebGame.h"

#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/EngineSystems.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/services/AdPlacementNetwork.h"
#include "engine/platform/services/AnalyticsSinkList.h"
#include "engine/platform/services/LogAnalyticsSink.h"
#include "engine/platform/services/PolledCollectorAnalyticsSink.h"
#include "engine/platform/services/Services.h"
#include "engine/platform/web/FetchHttpTransport.h"
#include "engine/platform/web/LocalStorage.h"
#include "engine/platform/web/LocalStorageAnalyticsQueue.h"
#include "engine/platform/web/PageAnalyticsSetting.h"
#include "engine/platform/web/WebAdPlacementPage.h"
#include "engine/platform/web/WebPage.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/prefs/DocumentPrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/TextFonts.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasRenderSource.h"
#include "src/ads/AdsSetup.h"
#include "src/analytics/AnalyticsCollectorChoice.h"
#include "src/collection/CollectionLoader.h"
#include "src/core/assets/DesignLoader.h"
#include "src/core/assets/SoundLibrary.h"
#include "src/game/SceneIndex.h"
#include "src/level/LevelLoader.h"
#include "src/scene/CharacterModels.h"
#include "src/scene/GameScenes.h"

#ifndef STILT_VERSION
#define STILT_VERSION "0.0.0"
#endif

namespace {

constexpr const char* ClassName = "WebGame";
// Where the page's preloaded data lands in its file system.
constexpr const char* ContentFolder = "/content";
constexpr const char* FontsFolder = "/fonts";
// The one localStorage item that holds the saves.
constexpr const char* SaveItem = "StiltRunner/prefs";
// The ad-placement API has no keys on the game's side (the page's ad tag names the publisher):
// the units are the break types, and the SDK key only marks the ads as configured.
const AdsConfiguration PageAdUnits{"adBreak", "next", "reward"};
// The records the collector has not taken yet.
constexpr const char* AnalyticsQueueItem = "StiltRunner/analytics-queue";

} // namespace

// The page learns that the game drew: it takes the loading screen away and notes the time.
// clang-format off
EM_JS(void, stilt_first_frame_drawn, (), {
    if (typeof Module.onFirstFrame === 'function') Module.onFirstFrame();
});
// clang-format on

WebGame::WebGame() = default;

WebGame::~WebGame() {
    engine::Application::RemovePauseListener(pauseListener);
}

void WebGame::Fail(const std::string& line) {
    engine::Log::Error(ClassName, line);
    engine::WebPage::ShowMessage("The game cannot start: " + line);
}

bool WebGame::Start() {
    engine::Application::SetVersion(STILT_VERSION);
    if (!StartPlatform()) return false;
    OpenSaves();
    if (!StartRenderer() || !LoadContent()) return false;
    UsePageAds();
    OpenAnalytics();
    StartGame();
    // 0: at the browser's own rate (requestAnimationFrame), which also stops while the page is hidden.
    emscripten_set_main_loop_arg(&WebGame::FrameOf, this, 0, EM_FALSE);
    return true;
}

bool WebGame::StartPlatform() {
    platform = std::make_unique<engine::WebPlatform>();
    engine::PlatformConfig config;
    if (!platform->Initialize(config)) {
        Fail(platform->LastError());
        return false;
    }
    engine::Random::InitState(1);
    return true;
}

void WebGame::OpenSaves() {
    auto backend =
        std::make_shared<engine::DocumentPrefsBackend>(std::make_shared<engine::LocalStorage>(), SaveItem);
    engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>(backend));
    // A hidden page may be closed without another word: what the game saved is written now.
    pauseListener = engine::Application::AddPauseListener([](bool paused) {
        if (paused) engine::PreferenceStore::Current().Flush();
    });
}

std::unique_ptr<engine::RenderBackend> WebGame::MakeRenderer(std::string& error) const {
    engine::GlRenderBackend::Options options;
    options.fonts = fonts;
    return engine::GlRenderBackend::Create(options, error);
}

bool WebGame::StartRenderer() {
    fonts = engine::TextFonts::Load(FontsFolder);
    engine::TextMetrics::SetFonts(fonts);
    std::string error;
    auto renderer = MakeRenderer(error);
    if (!renderer) {
        Fail("the renderer could not start: " + error);
        return false;
    }
    systems = std::make_unique<engine::EngineSystems>(std::move(renderer));
    engine::OpenAlBackend::Install();
    return true;
}

void WebGame::UsePageAds() {
    if (!engine::WebAdPlacementPage::PageOffersAds()) return;
    adPage = std::make_unique<engine::WebAdPlacementPage>();
    auto network = std::make_unique<engine::AdPlacementNetwork>(*adPage);
    adPage->SetNetwork(network.get());
    AdsSetup::Install(std::move(network), PageAdUnits);
    engine::Log::Info(ClassName, "ads through the page's ad-placement API (adBreak)");
}

bool WebGame::LoadContent() {
    engine::Resources::SetContentRoot(ContentFolder);
    // The page downloads no sound: the clips are synthesized from their recipes, the loops after
    // the first frame.
    SoundLibrary::UseRecipes();
    std::string error;
    // The characters too, as on the desktop: without them the collection screen stays empty.
    if (!DesignLoader::Load(error) || !LevelLoader::Install({}, error) ||
        !CollectionLoader::Install(stilt::CharacterModelTemplate, error)) {
        Fail(error);
        return false;
    }
    return true;
}

// Without a collector the records only reach the log, as before; with one they reach both.
void WebGame::OpenAnalytics() {
    std::optional<engine::CollectorUrl> page;
    if (const std::string setting = engine::PageAnalyticsSetting::CollectorUrl(); !setting.empty()) {
        std::string problem;
        page = engine::CollectorUrl::Parse(setting, problem);
        if (!page) {
            engine::Log::Error(ClassName,
                               "window.stiltAnalyticsUrl: " + problem + "; the records reach no collector");
            return;
        }
    }
    std::optional<engine::CollectorUrl> collector = AnalyticsCollectorChoice::Choose(page);
    if (!collector) return;
    auto sinks = std::make_unique<engine::AnalyticsSinkList>();
    sinks->Add(std::make_unique<engine::PolledCollectorAnalyticsSink>(
        *collector, std::make_unique<engine::LocalStorageAnalyticsQueue>(AnalyticsQueueItem),
        std::make_unique<engine::FetchHttpTransport>(), engine::PolledCollectorAnalyticsSink::Settings()));
    sinks->Add(std::make_unique<engine::LogAnalyticsSink>());
    engine::Services::SetAnalytics(std::move(sinks));
}

void WebGame::StartGame() {
    canvasSource = std::make_unique<engine::CanvasRenderSource>();
    systems->render().AddUiSource(canvasSource.get());
    driver = std::make_unique<engine::FrameDriver>(*platform);
    stilt::RegisterGameScenes();
    engine::Runtime::LoadScene(SceneIndex::Game);
}

void WebGame::FrameOf(void* game) {
    static_cast<WebGame*>(game)->Frame();
}

void WebGame::Frame() {
    if (!HasGraphics()) return;
    engine::Services::Analytics().Pump(emscripten_get_now() / 1000.0);
    if (!driver->Step()) {
        emscripten_cancel_main_loop();
        engine::PreferenceStore::Current().Flush();
        return;
    }
    if (!firstFrameShown) {
        firstFrameShown = true;
        stilt_first_frame_drawn();
    }
}

bool WebGame::HasGraphics() {
    const bool restored = platform->contextRestores() != contextRestoresSeen;
    if ((platform->contextLost() || restored) && !rendererDropped) {
        // Its GL objects died with the context; while the context is lost its deletes do nothing.
        systems->ReplaceRenderBackend(nullptr);
        rendererDropped = true;
    }
    if (platform->contextLost()) return false;
    if (restored) {
        contextRestoresSeen = platform->contextRestores();
        restoreFailed = !RestoreRenderer();
    }
    return !restoreFailed;
}

bool WebGame::RestoreRenderer() {
    std::string error;
    auto renderer = MakeRenderer(error);
    if (!renderer) {
        engine::Log::Error(ClassName, "the renderer could not be made again: " + error);
        engine::WebPage::ShowMessage("The graphics could not be restored (" + error +
                                     "). Reload the page to play on; your progress is saved.");
        return false;
    }
    systems->ReplaceRenderBackend(std::move(renderer));
    rendererDropped = false;
    engine::WebPage::ShowMessage("");
    engine::Log::Info(ClassName, "the renderer was made again after the lost WebGL context");
    return true;
}
