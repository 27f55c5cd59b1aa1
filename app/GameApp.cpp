#include "GameApp.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "src/core/assets/DesignLoader.h"
#include "src/core/events/EventQueue.h"
#include "src/core/events/EventRegistry.h"
#include "src/game/SceneIndex.h"
#include "src/scene/GameScenes.h"

#ifndef STILT_DEFAULT_CONTENT
#define STILT_DEFAULT_CONTENT "content"
#endif

namespace fs = std::filesystem;

namespace {

// Headless runs without a script that quits stop here, so a forgotten option never hangs a tool.
constexpr double DefaultHeadlessSeconds = 60.0;

std::string DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "StiltRunner").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "StiltRunner").string();
    return (fs::temp_directory_path() / "StiltRunner").string();
}

std::string FindContentDirectory(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (fs::is_directory("content")) return "content";
    return STILT_DEFAULT_CONTENT;
}

engine::InputSystem inputSystem;

// The trace: every delivered bus event as one JSON line.
std::FILE* traceFile = nullptr;
std::string traceLine;

void TraceDelivery(const Nimbo::Internal::AbstractEvent& event) {
    traceLine.clear();
    char head[64];
    std::snprintf(head, sizeof head, "{\"t\":%.4f,\"frame\":%lld,", engine::Time::unscaledTimeAsDouble,
                  static_cast<long long>(engine::Time::frameCount));
    traceLine += head;
    Nimbo::EventRegistry::WriteFields(event, traceLine);
    traceLine += "}\n";
    std::fwrite(traceLine.data(), 1, traceLine.size(), traceFile);
}

} // namespace

void ScriptDriver::Input() {
    if (failed || !hooks) return;
    if (!script.Feed(engine::Time::unscaledTimeAsDouble, *hooks, error)) failed = true;
}

GameApp::GameApp(CommandLine commandLine) : options(std::move(commandLine)) {}

GameApp::~GameApp() {
    if (trace) std::fclose(trace);
}

void GameApp::Fail(const std::string& line) { std::fprintf(stderr, "stilt-runner: %s\n", line.c_str()); }

int GameApp::Run() {
    if (int code = Configure(); code != ExitDone) return code;
    if (int code = LoadScript(); code != ExitDone) return code;
    int code = Loop();
    Shutdown();
    if (code == ExitDone && options.headless) PrintExitLine();
    return code;
}

int GameApp::Configure() {
    if (!options.screenshotFile.empty()) {
        Fail("--screenshot needs the GL renderer, which this build does not have yet");
        return ExitBadArguments;
    }
    if (!options.headless) {
        engine::Log::Warning("GameApp", "this build has no window backend yet: running headless");
        options.headless = true;
    }
    engine::Random::InitState(options.seed.value_or(1));

    std::string content = FindContentDirectory(options.contentDir);
    if (!fs::is_directory(content)) {
        Fail(content + ": content folder not found");
        return ExitBadData;
    }
    engine::Resources::SetContentRoot(content);
    std::string error;
    if (!DesignLoader::Load(error)) {
        Fail(error);
        return ExitBadData;
    }

    dataDir = options.dataDir.empty() ? DefaultDataDirectory() : options.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir)) {
        Fail(dataDir + ": cannot create the data directory");
        return ExitBadArguments;
    }
    auto backend = std::make_shared<engine::FilePrefsBackend>(fs::path(dataDir) / "prefs.json");
    engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>(backend));

    if (!options.traceFile.empty()) {
        trace = std::fopen(options.traceFile.c_str(), "w");
        if (!trace) {
            Fail(options.traceFile + ": cannot write the trace file");
            return ExitBadArguments;
        }
    }

    // The script feeds raw input before the input system turns it into this frame's state.
    engine::Runtime::AddSystem(&scriptDriver);
    engine::Runtime::AddSystem(&inputSystem);
    hooks.knowsEvent = [](const std::string& name) { return Nimbo::EventRegistry::Find(name) != nullptr; };
    hooks.raise = [](const std::string& name, const std::string& json, std::string& error) {
        return Nimbo::EventRegistry::RaiseFromJson(name, json, error);
    };
    if (trace) {
        traceFile = trace;
        Nimbo::Internal::EventQueue::SetObserver(&TraceDelivery);
    }
    stilt::RegisterGameScenes();
    engine::Runtime::LoadScene(SceneIndex::Game);
    return ExitDone;
}

int GameApp::LoadScript() {
    if (options.scriptFile.empty()) return ExitDone;
    std::string error;
    if (!Script::Load(options.scriptFile, hooks, scriptDriver.script, error)) {
        Fail(error);
        return ExitScriptError;
    }
    hasScript = true;
    scriptDriver.hooks = &hooks;
    return ExitDone;
}

int GameApp::Loop() {
    double limit = options.maxSeconds.value_or(DefaultHeadlessSeconds);
    while (engine::Time::unscaledTimeAsDouble + 1e-9 < limit) {
        engine::Runtime::Frame(frameSeconds);
        if (scriptDriver.failed) {
            Fail(scriptDriver.error);
            return ExitScriptError;
        }
        // The frame that reaches the quit time still runs: "T quit" plays up to T.
        if (hasScript && scriptDriver.script.QuitRequested()) break;
    }
    return ExitDone;
}

void GameApp::Shutdown() {
    if (!engine::PreferenceStore::Current().Flush()) engine::Log::Error("GameApp", "could not save the preferences");
    if (trace) {
        Nimbo::Internal::EventQueue::SetObserver(nullptr);
        std::fclose(trace);
        trace = nullptr;
        traceFile = nullptr;
    }
}

void GameApp::PrintExitLine() const {
    std::printf("{\"frames\":%lld,\"time\":%.4f,\"unscaledTime\":%.4f,\"progress\":null}\n",
                static_cast<long long>(engine::Time::frameCount), engine::Time::timeAsDouble,
                engine::Time::unscaledTimeAsDouble);
}
