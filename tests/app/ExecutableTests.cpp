#include <doctest/doctest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "RunProcess.h"

namespace fs = std::filesystem;
using testing::RunProcess;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("stilt-exe-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name) << text;
        return (path / name).string();
    }
    static inline int counter = 0;
};

std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST_CASE("bad arguments exit 2 with one line") {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--seed"},
        {"--seed", "-3"},
        {"--seed", "12x"},
        {"--max-seconds", "0"},
        {"--window", "wide"},
        {"--screenshot", "a.png"},
        {"--at", "1"},
        {"--language", "Klingon"},
    };
    for (const auto& args : cases) {
        CAPTURE(args.front());
        auto result = RunProcess(STILT_RUNNER_EXE, args);
        CHECK(result.exitCode == 2);
        CHECK(Lines(result.err) == 1);
        CHECK(result.out.empty());
    }
}

TEST_CASE("a headless run ends with one JSON line of frames and time") {
    TempDir dir;
    auto result =
        RunProcess(STILT_RUNNER_EXE, {"--headless", "--max-seconds", "1", "--data-dir", dir.path.string(),
                                      "--trace", (dir.path / "trace.jsonl").string()});
    REQUIRE(result.exitCode == 0);
    CHECK(Lines(result.out) == 1);
    auto exit = nlohmann::json::parse(result.out);
    CHECK(exit["frames"] == 60);
    CHECK(exit["time"] == 1.0);
    CHECK(exit["levelIndex"] == 0);
    CHECK(exit["currency"] == 0);
    CHECK(exit["owned"] == nlohmann::json::array({"Default"}));
    CHECK(fs::exists(dir.path / "trace.jsonl"));
}

TEST_CASE("scripts: an unknown action or a malformed line exits 4 naming the line; quit ends the run") {
    TempDir dir;
    struct Case {
        const char* text;
        int exitCode;
        const char* fragment;
    };
    const Case cases[] = {
        {"# a comment\n0.5 press 10 10\n\n1 jump 3\n", 4, "script.txt:4: unknown action 'jump'"},
        {"0.5 press 10\n", 4, "script.txt:1: press expects X Y"},
        {"soon press 1 1\n", 4, "script.txt:1: expected a time"},
        {"0.1 raise NoSuchEvent {}\n", 4, "script.txt:1: unknown event 'NoSuchEvent'"},
        {"0.1 click Nothing Here\n", 4, "script.txt:1: click Nothing Here"},
        {"0 press 1 1\n0.1 drag 1 1 50 1 0.2\n0.3 tap 5 5\n0.4 back\n0.5 quit\n", 0, ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        std::string script = dir.Write("script.txt", c.text);
        auto result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--max-seconds", "5", "--data-dir",
                                                    dir.path.string(), "--script", script});
        CHECK(result.exitCode == c.exitCode);
        if (c.exitCode != 0) {
            CHECK(Lines(result.err) == 1);
            CHECK(result.err.find(c.fragment) != std::string::npos);
        } else {
            CHECK(nlohmann::json::parse(result.out)["frames"] == 30); // quit at 0.5 s
        }
    }
}

TEST_CASE("a missing content folder is bad designer data: exit 3") {
    TempDir dir;
    auto result =
        RunProcess(STILT_RUNNER_EXE, {"--headless", "--max-seconds", "1", "--data-dir", dir.path.string(),
                                      "--content", (dir.path / "nowhere").string()});
    CHECK(result.exitCode == 3);
    CHECK(result.err.find("nowhere") != std::string::npos);
}

TEST_CASE("headless on a fresh data dir: a start request gives LevelStarted with the saved index and saves "
          "the collection") {
    TempDir dir;
    std::string script = dir.Write("start.txt", "0.5 raise LevelStartRequested {\"Index\":4}\n1 quit\n");
    auto trace = (dir.path / "trace.jsonl").string();
    auto result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", dir.path.string(), "--script",
                                                script, "--trace", trace});
    REQUIRE(result.exitCode == 0);

    std::vector<nlohmann::json> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    auto at = [&](const std::string& event) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i]["event"] == event) return i;
        return lines.size();
    };
    std::size_t request = at("LevelStartRequested");
    REQUIRE(request + 3 < lines.size());
    CHECK(lines[request]["Index"] == 4);
    CHECK(lines[request]["frame"] == 30);
    CHECK(lines[request + 1]["event"] == "LevelStarted");
    CHECK(lines[request + 1]["LevelIndex"] == 0); // the saved index, not the request's
    CHECK(lines[request + 1]["RequiredProgress"] == 0);
    CHECK(lines[request + 2] ==
          nlohmann::json::parse(
              R"({"t":0.5,"frame":30,"event":"EventProcessed","InnerEvent":"LevelStarted"})"));
    CHECK(lines[request + 3]["InnerEvent"] == "LevelStartRequested");

    std::ifstream prefsFile(dir.path / "prefs.json");
    auto prefs = nlohmann::json::parse(prefsFile);
    auto document = nlohmann::json::parse(prefs["entries"]["DefaultGameState"]["value"].get<std::string>());
    bool ownsDefault = false;
    for (const auto& element : document)
        if (element["$type"] == "CollectionSavable, StiltRunner")
            ownsDefault = element["Dictionary"]["Default"] == true;
    CHECK(ownsDefault);
}

TEST_CASE("the level tool: every shipped level is valid and beaten by the built-in player") {
    TempDir dir;
    auto result = RunProcess(STILT_RUNNER_EXE, {"--check-levels", "--data-dir", dir.path.string()});
    CHECK(result.exitCode == 0);
    // A header and one row per level, each one won.
    std::istringstream rows(result.out);
    std::string line;
    std::getline(rows, line);
    CHECK(line.rfind("level", 0) == 0);
    int won = 0, total = 0;
    while (std::getline(rows, line)) {
        ++total;
        if (line.find(" won ") != std::string::npos) ++won;
    }
    CHECK(total == 10);
    CHECK(won == total);
    CHECK_FALSE(fs::exists(dir.path / "prefs.json")); // the tool never touches the player's saves
}

TEST_CASE("--levels: a bad file is bad designer data, named in one line; a good one is played with a probe") {
    TempDir dir;
    std::string bad = dir.Write("bad.json", R"({"levels": [{"modules": [{"holeSequence": [0, 1.5]}]}]})");
    auto result =
        RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", dir.path.string(), "--levels", bad});
    CHECK(result.exitCode == 3);
    CHECK(Lines(result.err) == 1);
    CHECK(result.err.find("bad.json") != std::string::npos);
    CHECK(result.err.find("holeSequence") != std::string::npos);

    std::string flat = dir.Write("flat.json", R"({"levels": [{"modules": [{}]}]})");
    auto probe = (dir.path / "probe.jsonl").string();
    result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--autoplay", "--max-seconds", "3", "--data-dir",
                                           dir.path.string(), "--levels", flat, "--probe", probe});
    REQUIRE(result.exitCode == 0);
    std::ifstream in(probe);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    REQUIRE(lines.size() >= 25); // every 0.1 s of game time
    CHECK(lines[10]["t"].get<double>() - lines[9]["t"].get<double>() == doctest::Approx(0.1).epsilon(0.2));
    CHECK(lines.back()["z"].get<double>() > lines.front()["z"].get<double>());
    for (const char* key : {"stage", "x", "y", "z", "sideLength", "visualLength", "split", "speed", "boost",
                            "score", "multiplier"})
        CHECK_MESSAGE(lines.back().contains(key), key);
}

TEST_CASE("a window that cannot get a GL context exits 5 with one line, not a crash") {
    TempDir dir;
    // SDL's dummy video driver has no GL at all.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto result = RunProcess(STILT_RUNNER_EXE, {"--max-seconds", "1", "--data-dir", dir.path.string()});
    unsetenv("SDL_VIDEODRIVER");
    CHECK(result.exitCode == 5);
    CHECK(Lines(result.err) == 1);
    CHECK(result.err.find("OpenGL ES 3.0") != std::string::npos);
}

TEST_CASE("a child that fills its error pipe before writing its output does not stall the run") {
    // Far more than a pipe holds, written to stderr before anything reaches stdout.
    auto result = RunProcess("/bin/sh", {"-c", "head -c 300000 /dev/zero >&2; echo done; exit 3"});
    CHECK(result.exitCode == 3);
    CHECK(result.out == "done\n");
    CHECK(result.err.size() == 300000);
}
