/*
 * Runs the built game, STILT_RUNNER_EXE, as a child process and checks what can be seen from
 * outside: its exit code, its lines on stdout and stderr, and the files it leaves or spares. Cases
 * that need files keep saves, scripts, level files and traces in a TempDir, pass the paths as
 * options and read the results back as JSON, one document a line. RunAutoplay wraps runs of the
 * built-in player, Events picks lines out of a trace, and ScopedEnv changes the environment a
 * child inherits. Failures are told apart by exit code: 2 for options, 3 for level or content
 * data, 4 for scripts, 5 for the window, 6 for a trace or probe cut short.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "RunProcess.h"

namespace fs = std::filesystem;
using testing::Lines;
using testing::ReadAll;
using testing::RunProcess;
using testing::TempDir;

namespace {

// One JSON document a line, as traces, probes and the level lines are written.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    // A blank or half-written line makes parse throw, which fails the calling test, so reading the
    // text also proves that each line is a whole document. The newline at the very end adds no
    // empty entry, since getline finds nothing after it.
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The events of a trace with this name, in order.
// A headless run of the built-in player: its level lines and its exit line. Every click it made
// landed: no screen it could not get past, no rule without its panel.
struct AutoplayRun {
    // In the order played, with the exit line already taken off; RunAutoplay guarantees at least
    // two entries.
    std::vector<nlohmann::json> levels;
    // The last line of stdout, which holds the totals of the run, such as levelIndex and currency.
    nlohmann::json exit;
};
// Adds no options of its own, so args must already hold --headless and --autoplay. A failed
// REQUIRE in here ends the calling test case, so a caller that gets a result back can use it
// without further checks.
AutoplayRun RunAutoplay(const std::vector<std::string>& args) {
    auto result = RunProcess(STILT_RUNNER_EXE, args);
    REQUIRE(result.exitCode == 0);
    // The exit code is 0 here even if the navigator complained, so its tag in stderr is looked for
    // as well.
    CHECK(result.err.find("[ScreenNavigator]") == std::string::npos);
    AutoplayRun run{JsonLines(result.out), {}};
    // Two level lines and the exit line are the least a useful run prints. The check has to come
    // before back() and pop_back(), which must not be called on an empty vector.
    REQUIRE(run.levels.size() >= 3);
    // The exit line is printed last. It is copied out before pop_back destroys it, and what then
    // remains in levels is level lines alone.
    run.exit = run.levels.back();
    run.levels.pop_back();
    return run;
}

// Copies the matching lines in trace order, so index 0 is the earliest, and gives an empty vector
// when the name never occurs. Each line must be an object with an "event" key, because operator[]
// on a const json has no fallback for a missing one.
std::vector<nlohmann::json> Events(const std::vector<nlohmann::json>& trace, const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& line : trace)
        if (line["event"] == name) found.push_back(line);
    return found;
}

// Sets (or, with nullptr, removes) an environment variable for the children run while it lives.
struct ScopedEnv {
    std::string name;
    // Empty when the variable was not set at all, which is not the same as set to an empty string:
    // the destructor removes the variable in the first case and writes the old text back in the
    // second.
    std::optional<std::string> before;
    // The old value is copied into a string before setenv or unsetenv runs, because the pointer
    // getenv returns need not stay valid once the environment changes.
    ScopedEnv(std::string variable, const char* value) : name(std::move(variable)) {
        if (const char* old = std::getenv(name.c_str())) before = old;
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }
    // Also runs when a REQUIRE throws out of the test case, so later cases in this process find
    // the environment as it was.
    ~ScopedEnv() {
        if (before)
            setenv(name.c_str(), before->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

} // namespace

TEST_CASE("bad arguments exit 2 with one line") {
    // Some rows are wrong only as a combination. A safe area of 270 on the left and 270 on the
    // right uses up 540 pixels of width, and 200 above and 200 below uses up the 400 of a 300x400
    // window. --screenshot and --ui-dump are refused here because no --at goes with them, and --at
    // because it stands alone.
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
        {"--ui-dump", "ui.json"},
        {"--safe-area", "1,2,3"},
        {"--safe-area", "0,-1,0,0"},
        {"--safe-area", "0,0,0,40x"},
        {"--safe-area", "270,0,270,0"}, // nothing of the 540 pixels is left
        {"--window", "300x400", "--safe-area", "0,200,0,200"},
        {"--ads", "bogus"},
        {"--ads", "standin:fill=2"},
        {"--post", "USE_SPARKLES"},
        {"--post", "USE_GRAIN:High"},
    };
    for (const auto& args : cases) {
        CAPTURE(args.front());
        auto result = RunProcess(STILT_RUNNER_EXE, args);
        // The three checks belong together: a script can rely on the code, a person gets a single
        // line to read, and stdout stays free for results.
        CHECK(result.exitCode == 2);
        CHECK(Lines(result.err) == 1);
        CHECK(result.out.empty());
    }
}

TEST_CASE("an option value that starts with -- is refused unless written --opt=VALUE, which every value "
          "option takes") {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // The first three rows use the two-word form, where the next word is itself an option and must
    // not be swallowed as the value. The others use the = form: a value for a switch that takes
    // none, an empty value, and a value starting with -- that does get through and is then
    // rejected by --seed itself.
    const Case refused[] = {
        {{"--headless", "--max-seconds", "1", "--trace", "--autoplay"}, "--trace needs a value"},
        {{"--headless", "--max-seconds", "1", "--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--headless", "--max-seconds", "1", "--script", "--autoplay"}, "--script needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--trace="}, "--trace needs a value"},
        // The inline form hands the value to the option, which judges it.
        {{"--seed=--1"}, "got '--1'"},
    };
    // What an earlier, faulty build may have left here must not decide this run.
    std::error_code ignored;
    fs::remove_all("--autoplay", ignored);
    fs::remove_all("--headless", ignored);
    for (const Case& c : refused) {
        CAPTURE(c.fragment);
        auto result = RunProcess(STILT_RUNNER_EXE, c.args);
        CHECK(result.exitCode == 2);
        CHECK(Lines(result.err) == 1);
        CHECK(result.err.find(c.fragment) != std::string::npos);
    }
    // Nothing was made under an option's name.
    CHECK_FALSE(fs::exists("--autoplay"));
    CHECK_FALSE(fs::exists("--headless"));

    auto result =
        RunProcess(STILT_RUNNER_EXE, {"--headless", "--max-seconds=0.5", "--data-dir=" + dir.path.string(),
                                      "--seed=3", "--trace=" + (dir.path / "t.jsonl").string()});
    REQUIRE(result.exitCode == 0);
    // Half a second at 60 frames a second is 30 frames, so the value after the = really reached
    // --max-seconds.
    CHECK(nlohmann::json::parse(result.out)["frames"] == 30);
    CHECK(fs::exists(dir.path / "t.jsonl"));
}

TEST_CASE("a headless run ends with one JSON line of frames and time") {
    TempDir dir;
    auto result =
        RunProcess(STILT_RUNNER_EXE, {"--headless", "--max-seconds", "1", "--data-dir", dir.path.string(),
                                      "--trace", (dir.path / "trace.jsonl").string()});
    REQUIRE(result.exitCode == 0);
    // With exactly one line, the whole of stdout can be parsed as a single document below.
    CHECK(Lines(result.out) == 1);
    auto exit = nlohmann::json::parse(result.out);
    // One second is exactly 60 frames and a time of exactly 1.0. Such equality holds only if game
    // time moves by a fixed step per frame and does not follow the clock on the wall.
    CHECK(exit["frames"] == 60);
    CHECK(exit["time"] == 1.0);
    // The saves were just created in an empty folder, so this and the next two checks describe a
    // new player: first level, no currency, only the default item.
    CHECK(exit["levelIndex"] == 0);
    CHECK(exit["currency"] == 0);
    CHECK(exit["owned"] == nlohmann::json::array({"Default"}));
    CHECK(fs::exists(dir.path / "trace.jsonl"));
}

TEST_CASE("scripts: an unknown action or a malformed line exits 4 naming the line, and quit ends the run") {
    TempDir dir;
    struct Case {
        // The whole script; the line numbers in the expected messages count from 1 within this
        // text.
        const char* text;
        int exitCode;
        const char* fragment;
    };
    const Case cases[] = {
        {"# a comment\n0.5 press 10 10\n\n1 jump 3\n", 4, "script.txt:4: unknown action 'jump'"},
        {"0.5 press 10\n", 4, "script.txt:1: press expects X Y"},
        {"soon press 1 1\n", 4, "script.txt:1: expected a time"},
        {"0.1 raise NoSuchEvent {}\n", 4, "script.txt:1: unknown event 'NoSuchEvent'"},
        // A line that waits for an event names one the game has, and is checked even when never reached.
        {"0.1 quit\n@NoSuchEvent+1 back\n", 4, "script.txt:2: unknown event 'NoSuchEvent'"},
        {"@LevelStarted quit\n", 4, "script.txt:1: expected @EVENT+SECONDS, got '@LevelStarted'"},
        {"@+1 quit\n", 4, "script.txt:1: expected @EVENT+SECONDS"},
        {"@LevelStarted+-1 quit\n", 4, "script.txt:1: expected @EVENT+SECONDS"},
        {"@LevelStarted+soon quit\n", 4, "script.txt:1: expected @EVENT+SECONDS"},
        {"0.1 click Nothing Here\n", 4, "script.txt:1: click Nothing Here"},
        {"0 press 1 1\n0.1 drag 1 1 50 1 0.2\n0.3 tap 5 5\n0.4 back\n0.5 quit\n", 0, ""},
        // Lines timed after the run ends are checked all the same.
        {"0.1 quit\n9 raise LevelStartRequested {\"Bogus\":1}\n", 4,
         "script.txt:2: LevelStartRequested has no field 'Bogus'"},
        {"0.1 quit\n9 raise LevelStartRequested {\"Index\":\"2\"}\n", 4,
         "script.txt:2: LevelStartRequested.Index"},
        {"0.1 quit\n9 click NoSuchButton\n", 4, "script.txt:2: click NoSuchButton"},
        // A comment may follow a payload; a '#' inside one of its strings is no comment.
        {"0.1 raise LevelStartRequested {\"Index\":1} # start\n0.2 raise AdLureShown {\"SourceId\":\"a#b\"}\n"
         "0.5 quit # end\n",
         0, ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        // The cases share one file name, since the expected messages contain script.txt.
        std::string script = dir.Write("script.txt", c.text);
        // The limit of 5 s lies well past the quit at 0.5 s. A quit that did nothing would give
        // 300 frames, where the good scripts must give 30.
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
    // Only the folder's name is looked for, so the wording of the message may change freely.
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
    // Gives the index of the first line with that event, or lines.size() when there is none. In
    // that case the REQUIRE below stops the test, since size + 5 is never less than size.
    auto at = [&](const std::string& event) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i]["event"] == event) return i;
        return lines.size();
    };
    std::size_t request = at("LevelStartRequested");
    // The checks that follow read up to five lines past the request by offset, so those lines have
    // to exist first.
    REQUIRE(request + 5 < lines.size());
    CHECK(lines[request]["Index"] == 4);
    // The script raises the request at 0.5 s, which is frame 30 at 60 frames a second.
    CHECK(lines[request]["frame"] == 30);
    // What follows is one chain set off by the request, and its order is part of the test.
    // LevelStarted and AnalyticsEventInvoked each have their own EventProcessed line first, and
    // the request's own comes last, at offset 5. An extra event raised in between shifts the
    // offsets and fails the test.
    CHECK(lines[request + 1]["event"] == "LevelStarted");
    CHECK(lines[request + 1]["LevelIndex"] == 0); // the saved index, not the request's
    CHECK(lines[request + 1]["RequiredProgress"] == 0);
    // Compares the whole object, so an added or missing field fails too, and not only a wrong
    // value.
    CHECK(lines[request + 2] ==
          nlohmann::json::parse(
              R"({"t":0.5,"frame":30,"event":"EventProcessed","InnerEvent":"LevelStarted"})"));
    // The analytics record of LevelStarted is raised while it is processed, so it comes next.
    CHECK(lines[request + 3]["event"] == "AnalyticsEventInvoked");
    CHECK(lines[request + 3]["EventId"] == "LevelStarted");
    CHECK(lines[request + 4]["InnerEvent"] == "AnalyticsEventInvoked");
    CHECK(lines[request + 5]["InnerEvent"] == "LevelStartRequested");

    std::ifstream prefsFile(dir.path / "prefs.json");
    auto prefs = nlohmann::json::parse(prefsFile);
    // The entry's value is a string that itself holds JSON, hence the second parse. It contains a
    // list of objects that are told apart by their "$type".
    auto document = nlohmann::json::parse(prefs["entries"]["DefaultGameState"]["value"].get<std::string>());
    // Stays false when the collection is not in the save at all, so a missing entry fails the
    // check just as a wrong one does.
    bool ownsDefault = false;
    for (const auto& element : document)
        if (element["$type"] == "CollectionSavable, StiltRunner")
            ownsDefault = element["Dictionary"]["Default"] == true;
    CHECK(ownsDefault);
}

TEST_CASE("the level tool: every shipped level is valid and beaten by the built-in player, with no "
          "interstitial in the way") {
    for (const char* ads : {"", "standin"}) {
        CAPTURE(ads);
        TempDir dir;
        std::vector<std::string> args{"--check-levels", "--data-dir", dir.path.string(), "--trace",
                                      dir.File("trace.jsonl")};
        if (*ads) args.insert(args.end(), {"--ads", ads});
        auto result = RunProcess(STILT_RUNNER_EXE, args);
        CHECK(result.exitCode == 0);
        // A header and one row per level, each one won.
        std::istringstream rows(result.out);
        std::string line;
        std::getline(rows, line);
        // rfind with position 0 can match only at the very start, which makes this a "starts with"
        // test.
        CHECK(line.rfind("level", 0) == 0);
        int won = 0, total = 0;
        while (std::getline(rows, line)) {
            ++total;
            // The spaces on both sides keep a longer word that merely contains "won" from being
            // counted.
            if (line.find(" won ") != std::string::npos) ++won;
        }
        // The number of shipped levels is fixed here and has to change along with them. Without
        // it, a table with no rows would pass, because 0 won out of 0 also satisfies the next
        // check.
        CHECK(total == 10);
        CHECK(won == total);
        // Each level plays as on a fresh start: the levels before it never bring an interstitial.
        CHECK(ReadAll(dir.File("trace.jsonl")).find(R"("event":"AdRequested")") == std::string::npos);
        CHECK_FALSE(fs::exists(dir.path / "prefs.json")); // the tool never touches the player's saves
    }
}

TEST_CASE(
    "--levels: a bad file is bad designer data, named in one line, and a good one is played with a probe") {
    TempDir dir;
    // The 1.5 is what makes the file bad. The message has to name both the file and the key, so
    // that a designer can find the place.
    std::string bad = dir.Write("bad.json", R"({"levels": [{"modules": [{"holeSequence": [0, 1.5]}]}]})");
    auto result =
        RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", dir.path.string(), "--levels", bad});
    CHECK(result.exitCode == 3);
    CHECK(Lines(result.err) == 1);
    CHECK(result.err.find("bad.json") != std::string::npos);
    CHECK(result.err.find("holeSequence") != std::string::npos);

    // An empty module is valid, so a level needs nothing more than this for the player to run on.
    std::string flat = dir.Write("flat.json", R"({"levels": [{"modules": [{}]}]})");
    auto probe = (dir.path / "probe.jsonl").string();
    result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--autoplay", "--max-seconds", "3", "--data-dir",
                                           dir.path.string(), "--levels", flat, "--probe", probe});
    REQUIRE(result.exitCode == 0);
    std::ifstream in(probe);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    // Three seconds at ten samples a second come to about 30 lines, and 25 leaves some slack. The
    // check also makes the indexes 9 and 10 below valid.
    REQUIRE(lines.size() >= 25); // every 0.1 s of game time
    CHECK(lines[10]["t"].get<double>() - lines[9]["t"].get<double>() == doctest::Approx(0.1).epsilon(0.2));
    // A larger z at the end shows that the run really got going; a probe taken on a menu all the
    // while would also have enough lines.
    CHECK(lines.back()["z"].get<double>() > lines.front()["z"].get<double>());
    for (const char* key : {"stage", "x", "y", "z", "sideLength", "visualLength", "split", "speed", "boost",
                            "score", "multiplier"})
        CHECK_MESSAGE(lines.back().contains(key), key);
}

TEST_CASE("a window that cannot get a GL context exits 5 with one line, not a crash") {
    TempDir dir;
    // SDL's dummy video driver has no GL at all.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // There is no --headless here, so the program does try to open a window. The driver variable
    // has to be set before the child starts, because the child gets its environment at that
    // moment.
    auto result = RunProcess(STILT_RUNNER_EXE, {"--max-seconds", "1", "--data-dir", dir.path.string()});
    unsetenv("SDL_VIDEODRIVER");
    CHECK(result.exitCode == 5);
    CHECK(Lines(result.err) == 1);
    CHECK(result.err.find("OpenGL ES 3.0") != std::string::npos);
}

// Shows that RunProcess drains both pipes side by side. If it read stdout to the end first, the
// child would block on the full stderr pipe, never reach its echo, and neither process would move
// again.
TEST_CASE("a child that fills its error pipe before writing its output does not stall the run") {
    // Far more than a pipe holds, written to stderr before anything reaches stdout.
    auto result = RunProcess("/bin/sh", {"-c", "head -c 300000 /dev/zero >&2; echo done; exit 3"});
    CHECK(result.exitCode == 3);
    CHECK(result.out == "done\n");
    // The bytes are all zeros, so the full count also shows that the captured text is kept by
    // length and not cut at the first zero.
    CHECK(result.err.size() == 300000);
}

TEST_CASE(
    "every option that names a file refuses a folder, a missing or an unreadable file with one line and "
    "its exit code") {
    TempDir dir;
    fs::create_directories(dir.path / "folder");
    const std::string folder = (dir.path / "folder").string();
    // Only the path is made; no file is ever written there.
    const std::string missing = (dir.path / "missing.txt").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        // Text that stderr must contain. Mostly it is the full path, but where the parent folder
        // is what is missing, the folder's name is enough.
        std::string named;
    };
    // The code depends on what the option is for: level files give 3, scripts 4, and output files
    // 2. The --at 0 beside --screenshot and --ui-dump matters, since without it they are refused
    // with 2 for another reason and the path would never be tried.
    std::vector<Case> cases = {
        {{"--levels", folder}, 3, folder},
        {{"--levels", missing}, 3, missing},
        {{"--check-levels", folder}, 3, folder},
        {{"--script", folder}, 4, folder},
        {{"--script", missing}, 4, missing},
        {{"--script", "/dev/null"}, 4, "/dev/null"}, // not a regular file
        {{"--trace", folder}, 2, folder},
        {{"--probe", folder}, 2, folder},
        {{"--screenshot", folder, "--at", "0"}, 2, folder},
        {{"--ui-dump", folder, "--at", "0"}, 2, folder},
        {{"--ui-dump", (dir.path / "nowhere" / "ui.json").string(), "--at", "0"}, 2, "nowhere"},
        {{"--screenshot", (dir.path / "nowhere" / "shot.png").string(), "--at", "0"}, 2, "nowhere"},
    };
    // The superuser reads whatever the permissions say.
    if (geteuid() != 0) {
        std::string locked = dir.Write("locked.json", R"({"levels": [{"modules": [{}]}]})");
        // With no permissions the file cannot be opened, yet it can still be deleted, because
        // deleting depends on the folder's permissions and not on the file's.
        fs::permissions(locked, fs::perms::none);
        cases.push_back({{"--levels", locked}, 3, locked});
        cases.push_back({{"--script", locked}, 4, locked});
    } else {
        MESSAGE("running as root: the unreadable-file cases are left out");
    }
    for (const Case& c : cases) {
        // The saves go to a folder of their own, apart from the files under test, so that the path
        // named by the case is the only thing wrong with the run.
        std::vector<std::string> args{"--headless", "--max-seconds", "1", "--data-dir",
                                      (dir.path / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CAPTURE(c.args.front());
        CAPTURE(c.named);
        auto result = RunProcess(STILT_RUNNER_EXE, args);
        CHECK(result.exitCode == c.exitCode);
        CHECK(Lines(result.err) == 1);
        CHECK(result.err.find(c.named) != std::string::npos);
    }
}

TEST_CASE(
    "a data or content folder the system cannot look at (a name over its limit, a link loop) is one line "
    "and the exit code, not an abort") {
    TempDir dir;
    // A single name of 300 characters is over the usual limit of 255 bytes, so even asking whether
    // the folder exists ends in an error and not in a plain no.
    const std::string tooLong = (dir.path / std::string(300, 'a')).string();
    // A symbolic link may point at something that does not exist yet, so the loop can be built in
    // two steps: loopA leads to loopB, which leads back to loopA. Following either one never
    // arrives, and the system gives up with an error.
    fs::create_symlink(dir.path / "loopB", dir.path / "loopA");
    fs::create_symlink(dir.path / "loopA", dir.path / "loopB");
    const std::string loop = (dir.path / "loopA").string();
    const std::string data = (dir.path / "data").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // The content rows pass a usable data folder as well, so that exit code 3 can come only from
    // the content folder.
    const Case cases[] = {
        {{"--data-dir", tooLong}, 2},
        {{"--data-dir", loop + "/saves"}, 2},
        {{"--data-dir", data, "--content", tooLong}, 3},
        {{"--data-dir", data, "--content", loop}, 3},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--max-seconds", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Cuts the temporary folder's path off the front, leaving the part that tells the cases
        // apart. This needs the last argument of each row to start with that path, as all four do.
        CAPTURE(c.args.back().substr(dir.path.string().size()));
        auto result = RunProcess(STILT_RUNNER_EXE, args);
        CHECK(result.exitCode == c.exitCode);
        CHECK(Lines(result.err) == 1);
    }
}

TEST_CASE("--trace, --probe, --screenshot or --ui-dump naming one of the game's own files in the data "
          "directory is refused "
          "and the save survives") {
    TempDir dir;
    const fs::path data = dir.path / "data";
    // A short normal run comes first, to create the real save and the analytics records that the
    // refused runs must leave alone.
    auto first =
        RunProcess(STILT_RUNNER_EXE, {"--headless", "--max-seconds", "0.1", "--data-dir", data.string()});
    REQUIRE(first.exitCode == 0);
    const fs::path save = data / "prefs.json";
    const std::string saved = ReadAll(save);
    // An empty file would make the comparison at the end say nothing, since an emptied save would
    // then look unchanged.
    REQUIRE_FALSE(saved.empty());
    // The first run's analytics records: a refused probe must not touch them either.
    const std::string records = ReadAll(data / "analytics.jsonl");
    REQUIRE_FALSE(records.empty());
    // Both links lie outside the data directory and end in .jsonl, so neither the folder nor the
    // name gives them away. The symbolic link can be resolved to the save's path, but a hard link
    // is the same file under another name and shows only when file identities are compared.
    fs::create_symlink(save, dir.path / "soft-link.jsonl");
    fs::create_hard_link(save, dir.path / "hard-link.jsonl");

    // Between them the rows reach the game's files by plain path, through a "." in the path, and
    // through links. The .tmp-1 and .corrupt-1 files do not exist at this point, so those two are
    // refused for their names alone.
    const std::vector<std::vector<std::string>> cases = {
        {"--trace", save.string()},
        {"--probe", save.string()},
        {"--screenshot", save.string(), "--at", "0"},
        {"--ui-dump", (data / "prefs.json.corrupt-1").string(), "--at", "0"},
        {"--trace", (data / "." / "prefs.json").string()},
        {"--trace", (data / "prefs.json.tmp-1").string()},
        {"--probe", (data / "analytics.jsonl").string()},
        {"--trace", (dir.path / "soft-link.jsonl").string()},
        {"--trace", (dir.path / "hard-link.jsonl").string()},
        {"--check-levels", "--trace", save.string()},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless", "--max-seconds", "1", "--data-dir", data.string()};
        args.insert(args.end(), c.begin(), c.end());
        CAPTURE(c.back());
        auto result = RunProcess(STILT_RUNNER_EXE, args);
        CHECK(result.exitCode == 2);
        CHECK(Lines(result.err) == 1);
        // Exit code 2 with one line is also what a mistyped option gives; the word "refused" shows
        // that the run stopped for the right reason.
        CHECK(result.err.find("refused") != std::string::npos);
    }
    // Checked once after all the cases, so damage done by any one of them shows up here.
    CHECK(ReadAll(save) == saved);
    CHECK_FALSE(fs::exists(data / "prefs.json.tmp-1"));
    CHECK_FALSE(fs::exists(data / "prefs.json.corrupt-1"));
    CHECK(ReadAll(data / "analytics.jsonl") == records);
}

TEST_CASE("a window run without a display exits 5 with one line instead of playing unseen") {
    TempDir dir;
    // An empty private folder serves as the runtime directory. Wayland clients look there for a
    // socket with a default name even when WAYLAND_DISPLAY is not set, so on a desktop machine
    // removing that variable alone would not be enough.
    fs::create_directories(dir.path / "runtime");
    fs::permissions(dir.path / "runtime", fs::perms::owner_all);
    // No X display, no Wayland socket, and nothing asks for a driver.
    ScopedEnv display("DISPLAY", nullptr);
    // These objects have to stay alive until RunProcess has returned; each puts its variable back
    // at the end of the test case.
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    ScopedEnv runtime("XDG_RUNTIME_DIR", (dir.path / "runtime").c_str());
    auto result = RunProcess(STILT_RUNNER_EXE, {"--max-seconds", "2", "--data-dir", dir.path.string()});
    CHECK(result.exitCode == 5);
    CHECK(Lines(result.err) == 1);
    CHECK(result.err.find("no display") != std::string::npos);
}

TEST_CASE("a trace or probe that cannot be written in full is reported once and the run exits 6") {
    TempDir dir;
    const std::string data = (dir.path / "data").string();
    // The common options, used twice: directly by the lambda below, and quoted one by one into the
    // shell command.
    const std::vector<std::string> run{"--headless", "--autoplay", "--max-seconds", "3", "--data-dir", data};
    // Works on a copy, so run keeps only the common options for the next call.
    auto with = [&](std::initializer_list<std::string> more) {
        std::vector<std::string> args = run;
        args.insert(args.end(), more);
        return RunProcess(STILT_RUNNER_EXE, args);
    };
    // A reader that opens the pipe and goes at once: every write then meets a broken pipe.
    const std::string fifo = (dir.path / "reader").string();
    REQUIRE(mkfifo(fifo.c_str(), 0600) == 0);
    // Here $1 is the pipe and $2 the game. The inner sh opens the pipe for reading in the
    // background, does nothing and closes it. Its output goes to /dev/null so that it does not
    // hold the pipes to this test open. The exec puts the game in the shell's place, so the exit
    // code that comes back is the game's own.
    std::string command = "sh -c ': <\"$1\"' sh \"$1\" >/dev/null 2>&1 & exec \"$2\"";
    // Each option stands in single quotes, so spaces in the path do no harm, but the options
    // themselves must not contain a single quote.
    for (const std::string& arg : run)
        command += " '" + arg + "'";
    command += " --trace \"$1\"";

    struct Case {
        std::string name;
        testing::ProcessResult result;
    };
    // The three runs happen right here, while the array is filled, and the loop below only looks
    // at their results. /dev/full opens normally and then fails each write as a full disk would,
    // so the trouble starts only after the run has begun.
    Case cases[] = {
        {"trace on a full disk", with({"--trace", "/dev/full"})},
        {"probe on a full disk", with({"--probe", "/dev/full"})},
        {"trace into a closed pipe", RunProcess("/bin/sh", {"-c", command, "sh", fifo, STILT_RUNNER_EXE})},
    };
    // Lets a reader still waiting for a writer go, whatever the run did.
    if (int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) close(fd);
    // Expects 180 frames from each run, 3 s at 60 frames a second: a lost trace must not cut the
    // game short, only change its exit code at the end.
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(c.result.exitCode == 6);
        CHECK(Lines(c.result.err) == 1);
        CHECK(c.result.err.find("could not be written") != std::string::npos);
        // The run itself played to its end.
        CHECK(nlohmann::json::parse(c.result.out)["frames"] == 180);
    }
}

TEST_CASE(
    "the level tool never opens the saves: a corrupt save and a temporary stay, no data directory is made") {
    TempDir dir;
    const fs::path data = dir.path / "data";
    fs::create_directories(data);
    dir.Write("data/prefs.json", "{ not json");
    dir.Write("data/prefs.json.tmp-77", "half");
    std::string levels = dir.Write("flat.json", R"({"levels": [{"modules": [{}]}]})");
    // One folder holds damaged saves, the other does not exist. The tool has to succeed with both
    // and leave both as they were.
    for (const fs::path& where : {data, dir.path / "never-made"}) {
        CAPTURE(where.filename().string());
        // --check-levels can be followed by a level file, as here, or stand without one, as in the
        // test of the shipped levels.
        auto result = RunProcess(STILT_RUNNER_EXE, {"--check-levels", levels, "--data-dir", where.string()});
        CHECK(result.exitCode == 0);
    }
    CHECK(ReadAll(data / "prefs.json") == "{ not json");
    CHECK(ReadAll(data / "prefs.json.tmp-77") == "half");
    // Two entries are exactly the files written above, so the tool added nothing beside them
    // either, such as a repaired save or a log.
    CHECK(std::distance(fs::directory_iterator(data), fs::directory_iterator()) == 2);
    CHECK_FALSE(fs::exists(dir.path / "never-made"));
}

TEST_CASE("--ads picks how a rewarded request is answered: none counts it watched, an offline stand-in "
          "has no connection") {
    struct Case {
        const char* ads;
        const char* firstResult;
    };
    // With the same request in the script, only the --ads value can account for the different
    // answers.
    const Case cases[] = {{"none", "Watched"}, {"standin:offline", "NoConnection"}};
    for (const Case& c : cases) {
        CAPTURE(c.ads);
        TempDir dir;
        std::string script = dir.Write(
            "ad.txt", "0.5 raise AdRequested {\"AdType\":\"Rewarded\",\"SourceId\":\"Revive\"}\n1 quit\n");
        auto trace = (dir.path / "trace.jsonl").string();
        auto result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", dir.path.string(), "--ads",
                                                    c.ads, "--script", script, "--trace", trace});
        REQUIRE(result.exitCode == 0);
        std::ifstream in(trace);
        // Stays empty when the trace has no AdFinished at all, and then matches neither expected
        // result.
        std::string answer;
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["event"] == "AdFinished") {
                answer = event["AdResult"].get<std::string>();
                CHECK(event["SourceId"] == "Revive");
                // Only the first answer counts; anything later in the trace is not looked at.
                break;
            }
        }
        CHECK(answer == c.firstResult);
    }
}

TEST_CASE(
    "--autoplay plays through the screens: it accepts the policy once, then plays level after level, one "
    "line each, and the saved level advances with every win") {
    TempDir dir;
    const std::string data = (dir.path / "data").string();
    const std::string trace = (dir.path / "trace.jsonl").string();
    const AutoplayRun run = RunAutoplay(
        {"--headless", "--autoplay", "--max-seconds", "40", "--data-dir", data, "--trace", trace});
    const std::vector<nlohmann::json>& out = run.levels;
    const nlohmann::json& exit = run.exit;
    // Counts the wins so far and so predicts the next line. "level" counts from 1 and levelIndex
    // from 0: after Completed, Failed, Completed the lines must read level 1, 2, 2, and the exit
    // line levelIndex 2.
    int completed = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        CAPTURE(out[i].dump());
        CHECK(out[i]["level"] == completed + 1); // a win moves on, a loss plays the level again
        CHECK(out[i]["score"].get<int>() >= 0);
        CHECK(out[i]["seconds"].get<double>() > 1);
        if (out[i]["result"] == "Completed")
            ++completed;
        else
            CHECK(out[i]["result"] == "Failed");
    }
    CHECK(completed >= 2);
    CHECK(exit["levelIndex"] == completed);

    const std::vector<nlohmann::json> events = JsonLines(ReadAll(trace));
    const auto accepted = Events(events, "PolicyAccepted");
    const auto started = Events(events, "LevelStarted");
    const auto finished = Events(events, "LevelFinished");
    REQUIRE(accepted.size() == 1);
    // The time limit can cut off a level that has started but not finished, so there may be more
    // starts than level lines. A finish, on the other hand, goes with exactly one line.
    REQUIRE(started.size() >= out.size());
    REQUIRE(finished.size() == out.size());
    // A person reads the policy before accepting it, and starts only once it is accepted.
    CHECK(accepted[0]["t"].get<double>() >= 0.5);
    CHECK(started[0]["t"].get<double>() > accepted[0]["t"].get<double>());
    // From one level's end to the next one's start: a few seconds, as the screens go by (after a
    // win the summary's continue button comes in 2.1 s after the level's end; a doubled summary
    // waits for its button and pays out for a second more).
    const auto doublings = Events(events, "AdRequested");
    // Pairs the end of level i with the start of the one after it. The last start has no
    // successor, so the loop stops one short of it.
    for (std::size_t i = 0; i + 1 < started.size(); ++i) {
        CAPTURE(i);
        const double end = finished[i]["t"].get<double>(), next = started[i + 1]["t"].get<double>();
        // True when a doubling was asked for between this end and the next start. Requests from
        // other sources do not count, as only the doubled summary earns the longer limit of 5.5 s.
        const bool doubled = std::any_of(doublings.begin(), doublings.end(), [&](const nlohmann::json& e) {
            return e["SourceId"] == "MultiplyCurrency" && e["t"].get<double>() > end &&
                   e["t"].get<double>() < next;
        });
        CHECK(next - end >= 0.5);
        CHECK(next - end <= (doubled ? 5.5 : 4));
    }

    // A second start on the same saves asks for no policy and goes on from the saved level.
    auto result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--autoplay", "--max-seconds", "3",
                                                "--data-dir", data, "--trace", trace});
    REQUIRE(result.exitCode == 0);
    // The second run writes to the same path as the first, so finding no PolicyAccepted also shows
    // that the trace starts afresh and is not appended to.
    const std::vector<nlohmann::json> again = JsonLines(ReadAll(trace));
    CHECK(Events(again, "PolicyAccepted").empty());
    const auto restarted = Events(again, "LevelStarted");
    REQUIRE(restarted.size() == 1);
    // LevelIndex counts from 0, so the number of levels won is also the index of the next one to
    // play.
    CHECK(restarted[0]["LevelIndex"] == completed);
    CHECK(restarted[0]["t"].get<double>() < accepted[0]["t"].get<double>()); // no policy to read first
}

TEST_CASE("--autoplay doubles some summaries with the rewarded ad, on the showings its seed picks, and the "
          "exit line adds up") {
    TempDir dir;
    struct Case {
        const char* name;
        std::vector<std::string> ads; // extra options
        double shortestAd;            // from AdStarted to the answer, seconds
    };
    const Case cases[] = {
        {"ads not configured: answered at once", {"--ads", "none"}, 0},
        // The stand-in's ad is sat through to the end of its five-second countdown, then closed.
        {"the stand-in's ad screen", {"--ads", "standin:fill=1"}, 5},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // Each case gets its own saves and so starts as a new player, while the trace path is
        // shared and read right after the run.
        const std::string data = (dir.path / c.name).string(), trace = (dir.path / "trace.jsonl").string();
        std::vector<std::string> args{"--headless", "--autoplay", "--max-seconds", "60", "--seed", "5",
                                      "--data-dir", data,         "--trace",       trace};
        args.insert(args.end(), c.ads.begin(), c.ads.end());
        const AutoplayRun run = RunAutoplay(args);
        const nlohmann::json& exit = run.exit;
        int completed = 0, coins = 0;
        for (const nlohmann::json& line : run.levels) {
            // Only won levels enter the sums, since the coins of a lost one are not paid into the
            // balance that is checked below.
            if (line["result"] != "Completed") continue;
            ++completed;
            coins += line["score"].get<int>();
        }
        CHECK(exit["levelIndex"] == completed);
        // Every coin pays at least one unit of currency, and the doubled levels pay once more.
        CHECK(exit["currency"].get<int>() > coins);

        const std::vector<nlohmann::json> events = JsonLines(ReadAll(trace));
        int asked = 0, watched = 0;
        // Starts below any game time. If an answer comes without an AdStarted before it, the
        // difference is t + 1, which still meets the 0 asked for when ads are not configured.
        double startedAt = -1;
        for (const nlohmann::json& e : events) {
            // Stands before the SourceId filter, so the start time is taken whatever source the
            // event names, if it names one.
            if (e["event"] == "AdStarted") startedAt = e["t"].get<double>();
            // value() supplies an empty text for events without a SourceId, where operator[] on a
            // const json would need the key to be there.
            if (e.value("SourceId", "") != "MultiplyCurrency") continue;
            if (e["event"] == "AdRequested") ++asked;
            if (e["event"] == "AdFinished" && e["AdResult"] == "Watched") {
                ++watched;
                CHECK(e["t"].get<double>() - startedAt >= c.shortestAd);
            }
        }
        CHECK(asked >= 1);
        CHECK(asked < static_cast<int>(Events(events, "LevelSummaryStarted").size())); // some, not all
        CHECK(watched == asked);
        // Each summary still ends, doubled or not (the last one may be cut by the time limit).
        const std::size_t summaries = Events(events, "LevelSummaryStarted").size();
        const std::size_t ended = Events(events, "LevelSummaryFinished").size();
        CHECK(ended <= summaries);
        // Together with the check above this allows two cases only: each summary ended, or all but
        // one did.
        CHECK(ended + 1 >= summaries);

        // The same seed plays the same run.
        fs::remove_all(data);
        // The saves from the first run are gone by now; with them, this run would go on from a
        // later level and could not match. The whole exit line is compared, so frames, time and
        // balance have to agree as well as the level.
        CHECK(RunAutoplay(args).exit == exit);
    }
}

TEST_CASE("--autoplay after a lost level declines the revive and plays the same level again") {
    TempDir dir;
    // The second row is water across the track: every run falls in.
    std::string water =
        dir.Write("water.json", R"({"levels": [{"modules": [{"holeSequence": [0, 15, 0, 0]}]}]})");
    const std::string trace = (dir.path / "trace.jsonl").string();
    auto result =
        RunProcess(STILT_RUNNER_EXE, {"--headless", "--autoplay", "--max-seconds", "8", "--data-dir",
                                      (dir.path / "data").string(), "--levels", water, "--trace", trace});
    REQUIRE(result.exitCode == 0);
    std::vector<nlohmann::json> out = JsonLines(result.out);
    // Two lost levels and the exit line at least: a single loss would not show that the same level
    // is played again.
    REQUIRE(out.size() >= 3);
    // No level was won, so the saved index has not moved.
    CHECK(out.back()["levelIndex"] == 0);
    out.pop_back();
    for (const auto& line : out) {
        CAPTURE(line.dump());
        CHECK(line["level"] == 1);
        CHECK(line["result"] == "Failed");
    }
    const std::vector<nlohmann::json> events = JsonLines(ReadAll(trace));
    // One fewer than the losses is allowed, because the time limit can end the run between the
    // last loss and the click that declines the revive.
    CHECK(Events(events, "ReviveDeclined").size() >= out.size() - 1);
    CHECK(Events(events, "LevelSummaryFinished").empty());
}

// The script's times are fixed and depend on this track: the revive must be clicked after the
// fall, and the drag must start before the water is reached again. A change to the running speed,
// the level or the revive's grace means working out the times anew.
TEST_CASE("a level lost in the water, revived by currency, is finished: the trace tells the run in order and "
          "the balance drops by the price") {
    TempDir dir;
    fs::create_directories(dir.path / "data");
    // Saves of a player who accepted the policy and holds 80 coins.
    auto document = [](const nlohmann::json& savables) {
        // Packs a list of savables the way the game stores it: as a string that holds JSON, inside
        // an entry with a type. dump() does the inner encoding, and the outer dump below escapes
        // the result.
        return nlohmann::json{{"type", "string"}, {"value", savables.dump()}};
    };
    nlohmann::json prefs = {
        {"version", 1},
        {"entries",
         {{"DefaultGameState", document({{{"$type", "CurrencySavable, StiltRunner"}, {"Value", 80}}})},
          {"DefaultSettings",
           document({{{"$type", "PolicyAcceptedSavable, StiltRunner"}, {"Value", true}}})}}}};
    dir.Write("data/prefs.json", prefs.dump());
    // Water in the inner lanes of the second module; a short staircase of four steps after a plain finish.
    std::string levels =
        dir.Write("water.json", R"({"levels": [{"modules": [{}, {"holeSequence": [0, 1, 0, 0]}, {}]}],
        "finish": {}, "bonus": {"modules": [{"stairSequence": [1, 1, 1, 1]}]}})");
    // The fall comes at 1.53 s; the revive's grace ends a second after the click, and the drag then
    // spreads the feet past the water. The quit comes just after the completed level.
    std::string script = dir.Write("revive.txt", "0.5 click PlayButton\n"
                                                 "2.5 click ReviveButtonCurrency\n"
                                                 "3.6 drag 270 300 420 300 0.2\n"
                                                 "7.6 quit\n");
    auto trace = (dir.path / "trace.jsonl").string();
    auto result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", (dir.path / "data").string(),
                                                "--levels", levels, "--script", script, "--trace", trace});
    REQUIRE(result.exitCode == 0);
    // 80 coins less a price of 50 leave 30. Any reward paid for the completed level before the
    // quit would make this number higher.
    CHECK(nlohmann::json::parse(result.out)["currency"] == 30);

    // Keeps only the events that tell the course of the run. ReviveDeclined is not expected, but
    // it is collected so that it would spoil the comparison if it turned up. LevelStarted must
    // appear only once, since a revive goes on with the same level.
    std::vector<std::string> story;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::json::parse(line);
        if (event["event"] == "LevelFinished")
            story.push_back("LevelFinished " + event["LevelResult"].get<std::string>());
        else if (event["event"] == "LevelStarted" || event["event"] == "ReviveUsed" ||
                 event["event"] == "ReviveDeclined")
            story.push_back(event["event"]);
    }
    CHECK(story == std::vector<std::string>{"LevelStarted", "LevelFinished Failed", "ReviveUsed",
                                            "LevelFinished Completed"});
}

TEST_CASE("a completed level with the rewarded doubling taken pays twice the coins times the multiplier") {
    TempDir dir;
    const std::string data = (dir.path / "data").string();
    const std::string probe = (dir.path / "probe.jsonl").string();
    // Apart from the first, each line waits for an event and then counts its seconds from there,
    // so the script still fits if the level takes longer or shorter. The ad is closed 6 s after it
    // starts, when its five-second countdown is over.
    std::string script = dir.Write("double.txt", "0.3 click AcceptButton\n"
                                                 "@PolicyAccepted+0.5 click PlayButton\n"
                                                 "@LevelSummaryStarted+3 click MultiplyCurrencyButton\n"
                                                 "@AdStarted+6 click CloseAdButton\n"
                                                 "@LevelSummaryFinished+0.5 quit\n");
    auto result =
        RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", data, "--ads", "standin:fill=1,load=0",
                                      "--script", script, "--probe", probe});
    REQUIRE(result.exitCode == 0);
    // The coins and the multiplier the run ended its bonus stage with, as the probe saw them.
    int coins = -1, multiplier = -1;
    for (const auto& line : JsonLines(ReadAll(probe)))
        if (line["stage"] == "Summary" && coins < 0) {
            coins = line["score"].get<int>();
            multiplier = line["multiplier"].get<int>();
        }
    // Zero has to be ruled out for both, because a balance of 0 would then equal 2 * 0 and prove
    // nothing.
    REQUIRE(coins > 0);
    REQUIRE(multiplier > 0);
    const auto exit = JsonLines(result.out).back();
    // With 12 coins and a multiplier of 3, for example, the level pays 36 and the watched ad the
    // same again, 72 in all. The saves were new, so the balance holds nothing else.
    CHECK(exit["currency"] == 2 * coins * multiplier);
    CHECK(exit["levelIndex"] == 1);
}
