#include "GameApp.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "AnalyticsSinks.h"
#include "BusObservers.h"
#include "DataDirectoryFiles.h"
#include "LevelReport.h"
#include "OptionFiles.h"
#include "PostprocessingSetup.h"
#include "UiDump.h"
#include "app/autoplay/UiClicker.h"

#include "engine/EngineSystems.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/UserDataPath.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/desktop_sdl/DesktopSdlPlatform.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/TextFonts.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/egl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasRenderSource.h"
#include "engine/ui/IPointerClickHandler.h"
#include "src/ads/AdsSetup.h"
#include "src/ads/InterstitialAdPlacement.h"
#include "src/analytics/AnalyticsCollectorChoice.h"
#include "src/collection/CollectionLoader.h"
#include "src/core/assets/DesignLoader.h"
#include "src/core/assets/SoundLibrary.h"
#include "src/core/events/EventRegistry.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/save/RewardProgressSavable.h"
#include "src/game/SceneIndex.h"
#include "src/level/Coin.h"
#include "src/level/LevelLoader.h"
#include "src/level/LevelSet.h"
#include "src/scene/CharacterModels.h"
#include "src/scene/GameScenes.h"

#ifndef STILT_DEFAULT_CONTENT
#define STILT_DEFAULT_CONTENT "content"
#endif
#ifndef STILT_DEFAULT_SOUNDS
#define STILT_DEFAULT_SOUNDS ""
#endif
#ifndef STILT_DEFAULT_FONTS
#define STILT_DEFAULT_FONTS "fonts"
#endif
#ifndef STILT_VERSION
#define STILT_VERSION "0.0.0"
#endif

namespace fs = std::filesystem;

namespace {

// Headless runs without a script that quits stop here, so a forgotten option never hangs a tool.
constexpr double DefaultHeadlessSeconds = 60.0;

std::string FindContentDirectory(const std::string& requested) {
    if (!requested.empty()) return requested;
    std::error_code ec;
    if (fs::is_directory("content", ec)) return "content";
    return STILT_DEFAULT_CONTENT;
}

// The trace: every delivered bus event as one JSON line.
std::string traceLine;

void TraceDelivery(void* traceFile, const Nimbo::Internal::AbstractEvent& event) {
    traceLine.clear();
    char head[64];
    std::snprintf(head, sizeof head, "{\"t\":%.4f,\"frame\":%lld,", engine::Time::unscaledTimeAsDouble,
                  static_cast<long long>(engine::Time::frameCount));
    traceLine += head;
    Nimbo::EventRegistry::WriteFields(event, traceLine);
    traceLine += "}\n";
    static_cast<OutputFile*>(traceFile)->Write(traceLine.data(), traceLine.size());
}

void ScriptHears(void* script, const Nimbo::Internal::AbstractEvent& event) {
    static_cast<Script*>(script)->Heard(event.ClassInfo().descriptor, engine::Time::unscaledTimeAsDouble);
}

} // namespace

void ScriptDriver::Input() {
    if (failed || !hooks) return;
    // The first frame has just built the scene; no line has run yet.
    if (!clickTargetsChecked) {
        clickTargetsChecked = true;
        if (!script.CheckClickTargets(*hooks, error)) {
            failed = true;
            return;
        }
    }
    if (!script.Feed(engine::Time::unscaledTimeAsDouble, *hooks, error)) failed = true;
}

GameApp::GameApp(CommandLine commandLine) : options(std::move(commandLine)) {}

GameApp::~GameApp() {
    StopWatchingTheBus();
    // A run that stopped before Shutdown still closes the collector here, while the log is alive.
    AnalyticsSinks::Close();
}

void GameApp::StopWatchingTheBus() {
    if (trace) BusObservers::Remove(&TraceDelivery, trace.get());
    BusObservers::Remove(&ScriptHears, &scriptDriver.script);
}

void GameApp::Fail(const std::string& line) {
    std::fprintf(stderr, "stilt-runner: %s\n", line.c_str());
}

int GameApp::Run() {
    for (auto step :
         {&GameApp::CheckNamedFiles, &GameApp::StartPlatform, &GameApp::OpenSaves, &GameApp::StartRenderer,
          &GameApp::LoadContent, &GameApp::OpenAnalytics, &GameApp::OpenOutputs, &GameApp::LoadScript})
        if (int code = (this->*step)(); code != ExitDone) return code;
    StartGame();
    int code = ExitDone;
    if (!options.screenshotFile.empty()) {
        code = TakeScreenshot();
    } else if (options.checkLevels) {
        code = CheckLevels();
    } else if (!options.uiDumpFile.empty()) {
        code = PlayToSnapshotTime();
        if (code == ExitDone) WriteUiDump();
        if (code == ExitDone && options.headless) PrintExitLine();
    } else {
        code = Loop();
        if (code == ExitDone && options.headless) PrintExitLine();
    }
    Shutdown();
    // A record with a hole would pass for the whole run; the failed write was reported when it happened.
    if (!CloseOutputs() && code == ExitDone) code = ExitOutputIncomplete;
    return code;
}

// Every file an option names, before anything starts: a wrong one is one line and its exit code.
int GameApp::CheckNamedFiles() {
    struct Named {
        const std::string& path;
        bool read;
        int exitCode;
    };
    const Named named[] = {
        {options.levelsFile, true, ExitBadData},           {options.scriptFile, true, ExitScriptError},
        {options.traceFile, false, ExitBadArguments},      {options.probeFile, false, ExitBadArguments},
        {options.screenshotFile, false, ExitBadArguments}, {options.uiDumpFile, false, ExitBadArguments},
    };
    for (const Named& file : named) {
        if (file.path.empty()) continue;
        std::string problem =
            file.read ? OptionFiles::CheckInput(file.path) : OptionFiles::CheckOutput(file.path);
        if (!problem.empty()) {
            Fail(problem);
            return file.exitCode;
        }
    }
    return ExitDone;
}

int GameApp::StartPlatform() {
    engine::Application::SetVersion(STILT_VERSION);
    if (!options.language.empty()) {
        // Checked here so that a bad name is reported once, in the command line's words.
        if (engine::SystemLanguage::Find(options.language).empty()) {
            Fail("--language: unknown language '" + options.language + "'");
            return ExitBadArguments;
        }
        engine::Application::SetSystemLanguage(options.language);
    }
    engine::PlatformConfig config;
    config.windowWidth = options.windowWidth;
    config.windowHeight = options.windowHeight;
    config.headless = options.headless || !options.screenshotFile.empty();
    config.dataDirectory = options.dataDir;
    // A window only when asked to play in one; screenshots render offscreen, headless not at all.
    windowed = !config.headless;
    if (windowed) {
        auto desktop = std::make_unique<engine::DesktopSdlPlatform>();
        if (!desktop->Initialize(config)) {
            Fail(desktop->LastError() + " (run with --headless where there is no display)");
            return ExitNoPlatform;
        }
        platform = std::move(desktop);
    } else {
        platform = std::make_unique<engine::HeadlessPlatform>();
        if (!platform->Initialize(config)) {
            Fail("the headless platform could not start");
            return ExitBadArguments;
        }
    }
    // Before the first frame, whose layout already keeps clear of the notch.
    if (const auto& notch = options.safeArea)
        engine::Screen::SetSimulatedInsets(static_cast<float>(notch->left), static_cast<float>(notch->top),
                                           static_cast<float>(notch->right),
                                           static_cast<float>(notch->bottom));
    engine::Random::InitState(options.seed.value_or(1));
    engine::WallClock::SetOffsetDays(options.clockOffsetDays);
    return ExitDone;
}

int GameApp::OpenSaves() {
    // The level tool plays from an in-memory store: it must not create the data directory, move a
    // corrupt save aside or clear temporaries. Its outputs are still kept off the player's files.
    if (options.checkLevels) {
        dataDirectory = engine::UserDataPath::Resolve(options.dataDir);
        AnalyticsSinks::InstallNone();
        return ExitDone;
    }
    // Creates the directory, or says why it cannot (once, naming it).
    dataDirectory = platform->DataDirectory();
    if (!OptionFiles::CheckFolder(dataDirectory).empty()) return ExitBadArguments;
    auto backend =
        std::make_shared<engine::FilePrefsBackend>(fs::path(dataDirectory) / DataDirectoryFiles::SaveFile);
    engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>(backend));
    // What the game saved must be on disk before the system may kill a paused app.
    pauseListener = engine::Application::AddPauseListener([](bool paused) {
        if (paused) engine::PreferenceStore::Current().Flush();
    });
    return ExitDone;
}

// The GL renderer draws into the window's context, or into an offscreen one for a screenshot.
// Text measures with the atlases it is drawn with, headless too, so layout is the window's. A
// missing atlas was reported by name; its text is measured by estimate and not drawn.
// After the content: without --analytics-url the key asset may name the collector.
int GameApp::OpenAnalytics() {
    if (options.checkLevels) return ExitDone;
    AnalyticsSinks::Install(dataDirectory, AnalyticsCollectorChoice::Choose(options.analyticsUrl),
                            engine::PreferenceStore::Current().SavingOffReason());
    return ExitDone;
}

int GameApp::StartRenderer() {
    engine::TextFonts fonts = engine::TextFonts::Load(STILT_DEFAULT_FONTS);
    engine::TextMetrics::SetFonts(fonts);
    if (!windowed && options.screenshotFile.empty()) return ExitDone;
    std::string error;
    if (!windowed) {
        engine::EglOffscreenContext::Options surface;
        surface.width = options.windowWidth;
        surface.height = options.windowHeight;
        offscreen = engine::EglOffscreenContext::Create(surface, error);
        if (!offscreen) {
            Fail("no OpenGL ES 3.0 context for the screenshot: " + error);
            return ExitNoPlatform;
        }
    }
    engine::GlRenderBackend::Options renderOptions;
    renderOptions.fonts = std::move(fonts);
    renderBackend = engine::GlRenderBackend::Create(renderOptions, error);
    if (!renderBackend) {
        Fail("the renderer could not start: " + error);
        return ExitNoPlatform;
    }
    if (windowed) engine::OpenAlBackend::Install();
    return ExitDone;
}

int GameApp::LoadContent() {
    std::string content = FindContentDirectory(options.contentDir);
    if (std::string problem = OptionFiles::CheckFolder(content); !problem.empty()) {
        Fail("the content folder " + problem);
        return ExitBadData;
    }
    engine::Resources::SetContentRoot(content);
    // The clips the build synthesized; a missing one only silences the sounds that name it.
    SoundLibrary::SetFolder(STILT_DEFAULT_SOUNDS);
    std::string error;
    if (!DesignLoader::Load(error)) {
        Fail(error);
        return ExitBadData;
    }
    if (!LevelLoader::Install(options.levelsFile, error)) {
        Fail(error);
        return ExitBadData;
    }
    if (!CollectionLoader::Install(stilt::CharacterModelTemplate, error)) {
        Fail(error);
        return ExitBadData;
    }
    return ExitDone;
}

int GameApp::OpenOutputs() {
    for (const std::string* path :
         {&options.traceFile, &options.probeFile, &options.screenshotFile, &options.uiDumpFile})
        if (!path->empty() && DataDirectoryFiles::Owns(dataDirectory, *path)) {
            Fail(*path + ": refused: the game keeps its own data there (data directory " + dataDirectory +
                 ")");
            return ExitBadArguments;
        }
    std::string error;
    if (!options.uiDumpFile.empty()) {
        uiDump = std::make_unique<OutputFile>(options.uiDumpFile, "UI dump");
        if (!uiDump->Open(error)) {
            Fail(error);
            return ExitBadArguments;
        }
    }
    if (!options.probeFile.empty()) {
        probeFile = std::make_unique<OutputFile>(options.probeFile, "probe");
        if (!probeFile->Open(error)) {
            Fail(error);
            return ExitBadArguments;
        }
        probe = std::make_unique<Probe>(*probeFile);
    }
    if (options.traceFile.empty()) return ExitDone;
    trace = std::make_unique<OutputFile>(options.traceFile, "trace");
    if (!trace->Open(error)) {
        Fail(error);
        return ExitBadArguments;
    }
    BusObservers::Add(&TraceDelivery, trace.get());
    return ExitDone;
}

int GameApp::LoadScript() {
    hooks.checkRaise = [](const std::string& name, const std::string& json, std::string& error) {
        return Nimbo::EventRegistry::CheckJson(name, json, error);
    };
    hooks.hasClickTarget = [](const std::string& name) {
        std::vector<engine::Behaviour*> behaviours;
        engine::Runtime::FindObjectsOfType<engine::Behaviour>(behaviours, true);
        return std::any_of(behaviours.begin(), behaviours.end(), [&](engine::Behaviour* b) {
            return b->gameObject()->name == name && dynamic_cast<engine::IPointerClickHandler*>(b);
        });
    };
    hooks.raise = [](const std::string& name, const std::string& json, std::string& error) {
        return Nimbo::EventRegistry::RaiseFromJson(name, json, error);
    };
    hooks.click = [](const std::string& name, std::string& error) { return UiClicker::Click(name, error); };
    hooks.findEvent = [](const std::string& name) { return Nimbo::EventRegistry::Find(name); };
    if (options.scriptFile.empty()) return ExitDone;
    std::string error;
    if (!Script::Load(options.scriptFile, hooks, scriptDriver.script, error)) {
        Fail(error);
        return ExitScriptError;
    }
    hasScript = true;
    scriptDriver.hooks = &hooks;
    if (scriptDriver.script.AwaitsEvents()) BusObservers::Add(&ScriptHears, &scriptDriver.script);
    return ExitDone;
}

void GameApp::StartGame() {
    if (options.ads) AdsSetup::Configure(*options.ads);
    // The script and the built-in player feed raw input before the input system turns it into
    // this frame's state.
    engine::Runtime::AddSystem(&scriptDriver);
    if (options.autoplay || options.checkLevels) engine::Runtime::AddSystem(&autoPlayer);
    // Nobody sees a headless run: its frames skip rendering.
    if (renderBackend) {
        auto* gl = dynamic_cast<engine::GlRenderBackend*>(renderBackend.get());
        systems = std::make_unique<engine::EngineSystems>(std::move(renderBackend));
        if (gl) PostprocessingSetup::Install(systems->render(), *gl, options.post);
        canvasSource = std::make_unique<engine::CanvasRenderSource>();
        systems->render().AddUiSource(canvasSource.get());
        if (!options.screenshotFile.empty()) {
            engine::Runtime::RemoveSystem(&systems->render());
            shotRender = std::make_unique<RenderFromTime>(systems->render(), options.snapshotAt.value_or(0));
            engine::Runtime::AddSystem(shotRender.get());
        }
    } else {
        systems = std::make_unique<engine::EngineSystems>(false);
    }
    if (probe) engine::Runtime::AddSystem(probe.get());
    driver = std::make_unique<engine::FrameDriver>(*platform);
    stilt::RegisterGameScenes();
    engine::Runtime::LoadScene(SceneIndex::Game);
}

int GameApp::Loop() {
    // A window plays until it is closed; a headless run always has an end.
    double limit = options.maxSeconds.value_or(windowed ? 1e300 : DefaultHeadlessSeconds);
    // The built-in player's levels, one line each on standard output.
    std::optional<LevelReport> levelReport;
    if (options.autoplay) levelReport.emplace();
    while (engine::Time::unscaledTimeAsDouble + 1e-9 < limit && driver->Step()) {
        if (scriptDriver.failed) {
            Fail(scriptDriver.error);
            return ExitScriptError;
        }
        // The frame that reaches the quit time still runs: "T quit" plays up to T.
        if (hasScript && scriptDriver.script.QuitRequested()) break;
    }
    return ExitDone;
}

// Plays up to the game time of --at: at least one frame, less when the platform quits first.
int GameApp::PlayToSnapshotTime() {
    double at = options.snapshotAt.value_or(0);
    while (engine::Time::timeAsDouble + 1e-9 < at || engine::Time::frameCount == 0) {
        if (!driver->Step()) break;
        if (scriptDriver.failed) {
            Fail(scriptDriver.error);
            return ExitScriptError;
        }
    }
    return ExitDone;
}

void GameApp::WriteUiDump() {
    std::string text = UiDump::Build();
    uiDump->Write(text.data(), text.size());
}

// Plays up to the asked game time, then writes that frame (the only one drawn).
int GameApp::TakeScreenshot() {
    if (int code = PlayToSnapshotTime(); code != ExitDone) return code;
    if (uiDump) WriteUiDump();
    // Play stopped before the time (the platform quit): the picture shows where it stopped.
    if (!shotRender->AnyFrameRendered()) systems->render().Render();
    std::string error;
    if (!engine::Screenshot::Write(options.screenshotFile, options.windowWidth, options.windowHeight,
                                   error)) {
        Fail(options.screenshotFile + ": " + error);
        return ExitBadArguments;
    }
    const engine::RenderStats& stats = systems->render().stats();
    std::printf("{\"screenshot\":\"%s\",\"time\":%.4f,\"frames\":%lld,\"drawCalls\":%d,\"triangles\":%lld}\n",
                options.screenshotFile.c_str(), engine::Time::timeAsDouble,
                static_cast<long long>(engine::Time::frameCount), stats.drawCalls,
                static_cast<long long>(stats.triangles));
    return ExitDone;
}

void GameApp::Shutdown() {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    // Said at the start when it was found, and again here, where a player expects the save.
    if (std::string off = store.SavingOffReason(); !off.empty())
        engine::Log::Warning("GameApp",
                             "saving was off (" + off + "): the progress of this run is not saved");
    else if (!store.Flush())
        engine::Log::Error("GameApp", "could not save the preferences");
    engine::Application::RemovePauseListener(pauseListener);
    AnalyticsSinks::Close();
    StopWatchingTheBus();
    if (systems && canvasSource) systems->render().RemoveUiSource(canvasSource.get());
    // The scene goes before the renderer and the audio device it draws and plays with. A headless
    // run has neither, and the process exit takes its scene with it.
    if (windowed || offscreen) engine::Runtime::Reset();
    if (shotRender) engine::Runtime::RemoveSystem(shotRender.get());
    systems.reset();
    canvasSource.reset();
    offscreen.reset();
    if (windowed) engine::AudioSystem::Instance().SetBackend(nullptr);
    engine::Runtime::RemoveSystem(&scriptDriver);
    engine::Runtime::RemoveSystem(&autoPlayer);
    if (probe) engine::Runtime::RemoveSystem(probe.get());
    platform->Shutdown();
}

bool GameApp::CloseOutputs() {
    bool complete = true;
    for (OutputFile* file : {trace.get(), probeFile.get(), uiDump.get()})
        if (file && !file->Close()) complete = false;
    return complete;
}

void GameApp::PrintExitLine() const {
    nlohmann::json line;
    line["frames"] = engine::Time::frameCount;
    line["time"] = std::round(engine::Time::timeAsDouble * 10000.0) / 10000.0;
    SavableSet& state = GameState::Default();
    line["levelIndex"] = state.Get<LevelIndexSavable>()->value();
    line["currency"] = state.Get<CurrencySavable>()->value();
    line["rewardProgress"] = state.Get<RewardProgressSavable>()->value();
    nlohmann::json owned = nlohmann::json::array();
    for (const auto& [id, unlocked] : state.Get<CollectionSavable>()->Entries())
        owned.push_back(id);
    line["owned"] = owned;
    std::printf("%s\n", line.dump().c_str());
}

namespace {

// What the level tool learns of one run.
struct LevelRun {
    bool finished = false;
    LevelResult result = LevelResult::Failed;
    static inline LevelRun* current = nullptr;
    static void OnFinished(const LevelFinished& e) {
        if (!current || current->finished || e.LevelResult == LevelResult::Exited) return;
        current->finished = true;
        current->result = e.LevelResult;
    }
};

// Longest a level may take before the tool calls it stuck.
constexpr double LevelTimeLimit = 600;

} // namespace

// Plays every level from a fresh, in-memory save with the built-in player and prints one row
// each; the player's own saves are never touched.
int GameApp::CheckLevels() {
    // Each level alone, timed from its start: no screens before it, none after it.
    autoPlayer.startThroughScreens = false;
    autoPlayer.continueAfterEnd = false;
    const LevelSet& set = LevelSet::Current();
    LevelFinished::AddListener<&LevelRun::OnFinished>();
    std::printf("%-6s %-8s %-10s %-6s %-12s %-9s %s\n", "level", "modules", "result", "coins", "bonus-steps",
                "seconds", "frames");
    bool allBeaten = true;
    for (std::size_t i = 0; i < set.levels.size(); ++i) {
        engine::PreferenceStore::SetCurrent(nullptr);
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        GameState::Default().Get<LevelIndexSavable>()->SetValue(static_cast<int>(i));
        // As on a fresh start: the play time of the levels before never brings an interstitial
        // over this one, whose player clicks no screen away.
        InterstitialAdPlacement::ResetTimer();
        engine::Runtime::LoadScene(SceneIndex::Game);
        LevelRun run;
        LevelRun::current = &run;
        double start = engine::Time::timeAsDouble;
        std::int64_t startFrame = engine::Time::frameCount;
        while (!run.finished && engine::Time::timeAsDouble - start < LevelTimeLimit)
            driver->Step();
        LevelRun::current = nullptr;
        const char* result = !run.finished ? "stuck" : run.result == LevelResult::Completed ? "won" : "lost";
        allBeaten = allBeaten && run.finished && run.result == LevelResult::Completed;
        std::printf("%-6zu %-8zu %-10s %-6d %-12d %-9.2f %lld\n", i + 1, set.levels[i].modules.size(), result,
                    Coin::scoreTotal, Coin::scoreMultiplier, engine::Time::timeAsDouble - start,
                    static_cast<long long>(engine::Time::frameCount - startFrame));
    }
    LevelFinished::RemoveListener<&LevelRun::OnFinished>();
    return allBeaten ? ExitDone : ExitBadData;
}
