#pragma once
// Sets the engine and the game up from the command line, runs the frames and reports.
#include <memory>
#include <string>

#include "CommandLine.h"
#include "OutputFile.h"
#include "Probe.h"
#include "RenderFromTime.h"
#include "Script.h"
#include "app/autoplay/AutoPlayer.h"
#include "engine/core/FrameSystem.h"

namespace engine {
class CanvasRenderSource;
class EglOffscreenContext;
class EngineSystems;
class FrameDriver;
class Platform;
class RenderBackend;
} // namespace engine

enum ExitCode {
    ExitDone = 0,
    ExitBadArguments = 2,
    ExitBadData = 3,
    ExitScriptError = 4,
    ExitNoPlatform = 5,
    // The run played, but a --trace, --probe or --ui-dump file could not be written in full.
    ExitOutputIncomplete = 6
};

// Plays the script inside each frame, ahead of the input system, so that what it feeds is this
// frame's input and what it raises carries this frame's time.
class ScriptDriver : public engine::FrameSystem {
public:
    Script script;
    const ScriptHooks* hooks = nullptr;
    std::string error;
    bool failed = false;
    bool clickTargetsChecked = false;
    void Input() override;
};

class GameApp {
public:
    explicit GameApp(CommandLine options);
    ~GameApp();
    int Run();

private:
    // Each returns an exit code; ExitDone means go on.
    int CheckNamedFiles();
    int StartPlatform();
    int OpenSaves();
    int StartRenderer();
    int PlayToSnapshotTime();
    int TakeScreenshot();
    void WriteUiDump();
    int LoadContent();
    int OpenAnalytics();
    int OpenOutputs();
    int LoadScript();
    void StartGame();
    int Loop();
    int CheckLevels();
    void Shutdown();
    bool CloseOutputs();
    void PrintExitLine() const;
    void StopWatchingTheBus();
    static void Fail(const std::string& line);

    CommandLine options;
    ScriptHooks hooks;
    ScriptDriver scriptDriver;
    bool hasScript = false;
    std::string dataDirectory;
    std::unique_ptr<OutputFile> trace;
    std::unique_ptr<OutputFile> probeFile;
    std::unique_ptr<Probe> probe;
    std::unique_ptr<OutputFile> uiDump;
    std::unique_ptr<RenderFromTime> shotRender;
    AutoPlayer autoPlayer;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::FrameDriver> driver;
    std::unique_ptr<engine::EglOffscreenContext> offscreen;
    std::unique_ptr<engine::RenderBackend> renderBackend;
    std::unique_ptr<engine::CanvasRenderSource> canvasSource;
    std::unique_ptr<engine::EngineSystems> systems;
    bool windowed = false;
    int pauseListener = 0;
};
