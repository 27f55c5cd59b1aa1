#pragma once
// The command-line contract of stilt-runner. Parsing never exits: it returns an error line
// that main prints before exiting with code 2.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/services/CollectorUrl.h"
#include "src/ads/AdsOption.h"
#include "src/rendering/PostprocessOption.h"

struct CommandLine {
    // A simulated notch: pixels cut off at each edge of the screen.
    struct SafeAreaInsets {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    bool headless = false;
    bool autoplay = false;
    bool help = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string dataDir;
    std::string contentDir;
    std::optional<unsigned long long> seed;
    std::string scriptFile;
    std::optional<double> maxSeconds;
    std::string traceFile;
    std::string screenshotFile;
    std::string uiDumpFile;
    // The game time --screenshot and --ui-dump are taken at.
    std::optional<double> snapshotAt;
    std::optional<SafeAreaInsets> safeArea;
    std::string language;
    std::string levelsFile;
    std::string probeFile;
    // How advertisements are answered; without the option the key asset decides.
    std::optional<AdsOption> ads;
    // Where analytics records are posted besides the local log; none without the option.
    std::optional<engine::CollectorUrl> analyticsUrl;
    // Moves the date the game sees (daily activity, record times) by whole days; for tests.
    int clockOffsetDays = 0;
    // Which post-processing effects the frames show; without the option design.json decides.
    std::optional<PostprocessOption> post;
    // The level tool: validate the levels (shipped, or FILE) and play each with the built-in player.
    bool checkLevels = false;

    // Fills `out` from argv[1..]; on failure returns false with one line in `error`.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static const char* Usage();
};
