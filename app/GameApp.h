#pragma once
// Sets the engine and the game up from the command line, runs the frames and reports.
#include <cstdio>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "Script.h"

enum ExitCode { ExitDone = 0, ExitBadArguments = 2, ExitBadData = 3, ExitScriptError = 4 };

class GameApp {
public:
    explicit GameApp(CommandLine options);
    ~GameApp();
    int Run();

private:
    // Each returns an exit code; ExitDone means go on.
    int Configure();
    int LoadScript();
    int Loop();
    void Shutdown();
    void PrintExitLine() const;
    static void Fail(const std::string& line);

    CommandLine options;
    ScriptHooks hooks;
    Script script;
    bool hasScript = false;
    std::FILE* trace = nullptr;
    std::string dataDir;
    double frameSeconds = 1.0 / 60.0;
};
