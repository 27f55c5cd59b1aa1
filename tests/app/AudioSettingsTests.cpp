// The settings and the sound through the executable: toggles that outlive the run, and a desktop
// run without any sound output.
#include <doctest/doctest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "RunProcess.h"

using testing::ReadAll;
using testing::ReadJsonLines;
using testing::RunProcess;
using testing::TempDir;

namespace {

// The bool settings of the saved settings document, by class name.
std::map<std::string, bool> SavedSettings(const std::string& dataDir) {
    auto prefs = nlohmann::json::parse(ReadAll(dataDir + "/prefs.json"));
    auto document = nlohmann::json::parse(prefs["entries"]["DefaultSettings"]["value"].get<std::string>());
    std::map<std::string, bool> settings;
    for (const auto& element : document) {
        std::string type = element["$type"];
        if (element.contains("Value") && element["Value"].is_boolean())
            settings[type.substr(0, type.find(','))] = element["Value"];
    }
    return settings;
}

} // namespace

TEST_CASE("the settings toggles are stored at once and come back as they were on the next start") {
    TempDir dir;
    const std::string data = dir.File("data");
    // First start: accept the policy, open the settings, turn music and vibrations off.
    const std::string first = dir.Write("first.txt", "1 click AcceptButton\n"
                                                     "2 click SettingsButton\n"
                                                     "3 click MusicSettingToggle\n"
                                                     "3.5 click VibrationsSettingToggle\n"
                                                     "4 quit\n");
    auto run = RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", data, "--script", first});
    REQUIRE_MESSAGE(run.exitCode == 0, run.err);
    auto saved = SavedSettings(data);
    CHECK(saved["MusicSettingSavable"] == false);
    CHECK(saved["AudioSettingSavable"] == true);
    CHECK(saved["VibrationsSettingSavable"] == false);

    // Second start: the music toggle shows off, so one click turns the music back on; the sound
    // toggle shows on, so one click turns the sound off.
    const std::string second = dir.Write("second.txt", "1 click SettingsButton\n"
                                                       "2 click MusicSettingToggle\n"
                                                       "2.5 click AudioSettingToggle\n"
                                                       "3 quit\n");
    run = RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", data, "--script", second});
    REQUIRE_MESSAGE(run.exitCode == 0, run.err);
    saved = SavedSettings(data);
    CHECK(saved["MusicSettingSavable"] == true);
    CHECK(saved["AudioSettingSavable"] == false);
    CHECK(saved["VibrationsSettingSavable"] == false);
}

TEST_CASE("a desktop run with no sound output says so once and plays on in silence") {
    TempDir dir;
    const std::string trace = dir.File("trace.jsonl");
    // A window without a display; OpenAL Soft offered no output it can open.
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    const std::string driversBefore = drivers ? drivers : "";
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanBefore = asan ? asan : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "none-such", 1);
    // A desktop window leaves 240 bytes the sanitizer runtime cannot place (the same with a sound
    // output); this run is about the sound, so the leak check sits it out.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    auto run = RunProcess(STILT_RUNNER_EXE, {"--autoplay", "--max-seconds", "6", "--data-dir",
                                             dir.File("data"), "--trace", trace});
    unsetenv("SDL_VIDEODRIVER");
    for (auto [name, had, before] : {std::tuple{"ALSOFT_DRIVERS", drivers != nullptr, driversBefore},
                                     std::tuple{"ASAN_OPTIONS", asan != nullptr, asanBefore}}) {
        if (had)
            setenv(name, before.c_str(), 1);
        else
            unsetenv(name);
    }
    REQUIRE_MESSAGE(run.exitCode == 0, run.err);
    const std::string warning = "[OpenAlBackend] no audio output could be opened";
    auto at = run.err.find(warning);
    CHECK(at != std::string::npos);
    CHECK(run.err.find(warning, at + 1) == std::string::npos);
    // The built-in player got past the policy and the home screen into a level.
    bool started = false;
    for (const auto& line : ReadJsonLines(trace))
        started = started || line["event"] == "LevelStarted";
    CHECK(started);
}
