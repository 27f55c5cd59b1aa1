// The game's analytics records from outside: the local log of a played level, the daily streak
// across restarts, and the collector on the loopback address, killed, failing and hanging.
#include <doctest/doctest.h>

#include <cstdio>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "RunProcess.h"
#include "engine/platform/LoopbackCollector.h"
#include "src/core/keys/KeyAssetFile.h"
#include "src/core/keys/KeyManager.h"

namespace fs = std::filesystem;
using testing::LoopbackCollector;
using testing::RunProcess;
using testing::TempDir;

namespace {

constexpr const char* FlatLevel = R"({"levels": [{"modules": [{}]}]})";

// Every line of a record file that is a whole record (a kill may tear the last one).
std::vector<nlohmann::json> Records(const fs::path& file) {
    std::vector<nlohmann::json> records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object() && record.contains("id")) records.push_back(record);
    }
    return records;
}

std::vector<std::string> IdsOf(const std::vector<nlohmann::json>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records)
        ids.push_back(record["id"]);
    return ids;
}

std::vector<nlohmann::json> OfEvent(const std::vector<nlohmann::json>& records, const std::string& event) {
    std::vector<nlohmann::json> found;
    for (const auto& record : records)
        if (record["event"] == event) found.push_back(record);
    return found;
}

// The game in the background, its output thrown away, until it is killed.
struct Background {
    pid_t pid = 0;
    explicit Background(const std::vector<std::string>& args) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv{const_cast<char*>(STILT_RUNNER_EXE)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn(&pid, STILT_RUNNER_EXE, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
    }
    // SIGKILL: no exit code, no flush, no handler; what is on disk is all that is left.
    int Kill() {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
    }
};

// Waits (real time) until the file holds a record of that event.
bool WaitForRecord(const fs::path& file, const std::string& event, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (!OfEvent(Records(file), event).empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

TEST_CASE("one completed level leaves analytics.jsonl with its start, its finish and the day, each with the "
          "global parameters as text") {
    TempDir dir;
    const std::string levels = dir.Write("flat.json", FlatLevel);
    const fs::path data = dir.path / "data";
    auto result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--autoplay", "--max-seconds", "5",
                                                "--data-dir", data.string(), "--levels", levels});
    REQUIRE(result.exitCode == 0);
    REQUIRE(result.out.find(R"("result":"Completed")") != std::string::npos);
    const auto records = Records(data / "analytics.jsonl");
    REQUIRE(OfEvent(records, "DailyActivityDetected").size() == 1);
    const auto started = OfEvent(records, "LevelStarted");
    const auto finished = OfEvent(records, "LevelFinished");
    REQUIRE(!started.empty());
    REQUIRE(!finished.empty());
    CHECK(started[0]["parameters"]["LevelIndex"] == "0");
    CHECK(finished[0]["parameters"]["LevelIndex"] == "0");
    CHECK(finished[0]["parameters"]["LevelResult"] == "Completed");
    // The coins the level's line on standard output reports, not 0.
    const std::size_t line = result.out.find(R"({"level":1,"result":"Completed")");
    REQUIRE(line != std::string::npos);
    const auto level = nlohmann::json::parse(result.out.substr(line, result.out.find('\n', line) - line));
    CHECK(level["score"].get<int>() > 0);
    CHECK(finished[0]["parameters"]["TotalScore"] == std::to_string(level["score"].get<int>()));
    CHECK_FALSE(started[0]["parameters"].contains("RequiredProgress"));
    std::set<std::string> ids;
    for (const auto& record : records) {
        CAPTURE(record.dump());
        const auto& parameters = record["parameters"];
        for (const char* global : {"Currency", "LevelIndex", "UnlockProgress"})
            CHECK(parameters.contains(global));
        for (const auto& [name, value] : parameters.items())
            CHECK(value.is_string());
        CHECK(ids.insert(record["id"].get<std::string>()).second);
    }
    // The first character is owned from the first start: one of the shipped collection.
    std::ifstream collectionFile(std::string(STILT_CONTENT_DIR) + "/collection.json");
    const auto collection = nlohmann::json::parse(collectionFile);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%.2f", 1.0 / collection["collectibles"].size());
    CHECK(finished[0]["parameters"]["UnlockProgress"] == expected);
    CHECK(finished[0]["parameters"]["Currency"] == "0");
}

TEST_CASE("daily activity counts the days across restarts of the game on a moved clock") {
    TempDir dir;
    const fs::path data = dir.path / "data";
    struct Run {
        const char* offsetDays;
        bool first;
        const char* streak;
    };
    const Run runs[] = {{"0", true, "0"}, {"0", false, "0"}, {"1", true, "1"},
                        {"2", true, "2"}, {"4", true, "0"},  {"3", true, "0"}};
    std::size_t seen = 0;
    for (const Run& run : runs) {
        CAPTURE(run.offsetDays);
        auto result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--max-seconds", "0.5", "--data-dir",
                                                    data.string(), "--clock-offset-days", run.offsetDays});
        REQUIRE(result.exitCode == 0);
        const auto days = OfEvent(Records(data / "analytics.jsonl"), "DailyActivityDetected");
        REQUIRE(days.size() == ++seen);
        CHECK(days.back()["parameters"]["IsFirstDailySession"] == (run.first ? "true" : "false"));
        CHECK(days.back()["parameters"]["ConsecutiveDaysCount"] == run.streak);
    }
}

TEST_CASE(
    "records queued for a collector survive a killed game and arrive exactly once from the next start") {
    TempDir dir;
    const std::string levels = dir.Write("flat.json", FlatLevel);
    const fs::path data = dir.path / "data";
    LoopbackCollector collector(LoopbackCollector::Mode::Fail);
    const std::string url = collector.Url("/records?key=s3cret");

    Background game({"--headless", "--autoplay", "--max-seconds", "100000", "--data-dir", data.string(),
                     "--levels", levels, "--analytics-url", url});
    REQUIRE(WaitForRecord(data / "analytics.jsonl", "LevelFinished", 120));
    REQUIRE(collector.WaitForPosts(1, 30));
    CHECK(game.Kill() == SIGKILL);
    CHECK(collector.Ids().empty());
    // The queue is written before the local log: whatever the log holds, the queue holds too.
    const auto queued = IdsOf(Records(data / "analytics-queue.jsonl"));
    const auto logged = IdsOf(Records(data / "analytics.jsonl"));
    REQUIRE(queued.size() >= 3);
    CHECK(std::set<std::string>(queued.begin(), queued.end()) >=
          std::set<std::string>(logged.begin(), logged.end()));

    collector.SetMode(LoopbackCollector::Mode::Accept);
    auto result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--max-seconds", "1", "--data-dir",
                                                data.string(), "--analytics-url", url});
    REQUIRE(result.exitCode == 0);
    CHECK(result.err.find("s3cret") == std::string::npos);
    const auto received = collector.Ids();
    const std::set<std::string> unique(received.begin(), received.end());
    CHECK(unique.size() == received.size());
    // Both runs' records, the killed one's first.
    const auto everything = IdsOf(Records(data / "analytics.jsonl"));
    CHECK(everything.size() > logged.size());
    for (const std::string& id : everything)
        CHECK_MESSAGE(unique.count(id) == 1, id);
    for (const std::string& id : queued)
        CHECK_MESSAGE(unique.count(id) == 1, id);
    CHECK(received.front() == queued.front());
    CHECK(fs::file_size(data / "analytics-queue.jsonl") == 0);
}

TEST_CASE(
    "a collector that fails or hangs never holds a frame: the run keeps its pace and keeps the records") {
    for (auto mode : {LoopbackCollector::Mode::Fail, LoopbackCollector::Mode::Hang}) {
        CAPTURE(static_cast<int>(mode));
        TempDir dir;
        const std::string levels = dir.Write("flat.json", FlatLevel);
        const fs::path data = dir.path / "data";
        LoopbackCollector collector(mode);
        auto result = RunProcess(STILT_RUNNER_EXE,
                                 {"--headless", "--autoplay", "--max-seconds", "8", "--data-dir",
                                  data.string(), "--levels", levels, "--analytics-url", collector.Url()});
        CHECK(result.exitCode == 0);
        // Every frame of the eight seconds ran, and the levels went on one after another.
        CHECK(result.out.find(R"("frames":480)") != std::string::npos);
        CHECK(result.out.find(R"("result":"Completed")") != std::string::npos);
        CHECK(collector.Posts() >= 1);
        CHECK(collector.Ids().empty());
        const auto logged = IdsOf(Records(data / "analytics.jsonl"));
        const auto queued = IdsOf(Records(data / "analytics-queue.jsonl"));
        CHECK(!logged.empty());
        CHECK(queued == logged);
    }
}

TEST_CASE("--analytics-url takes only http and https and never repeats the address, --clock-offset-days "
          "whole days") {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--analytics-url", "ftp://user:s3cret@collector.example/in"}, "http:// or https://"},
        {{"--analytics-url", "https://user:s3cret@/in"}, "names no host"},
        {{"--analytics-url", "https://collector.example/in?key=s3cret x"}, "blank"},
        {{"--clock-offset-days", "1.5"}, "--clock-offset-days"},
        {{"--clock-offset-days", "99999"}, "--clock-offset-days"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.args[1]);
        std::vector<std::string> args{"--headless", "--max-seconds", "0.1", "--data-dir", dir.path.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto result = RunProcess(STILT_RUNNER_EXE, args);
        CHECK(result.exitCode == 2);
        CHECK(testing::Lines(result.err) == 1);
        CHECK(result.err.find(c.says) != std::string::npos);
        CHECK(result.err.find("s3cret") == std::string::npos);
    }
}

TEST_CASE("the collector's queue is one of the game's own files: no output may be written over it") {
    TempDir dir;
    const fs::path data = dir.path / "data";
    fs::create_directories(data);
    for (const char* name : {"analytics-queue.jsonl", "analytics-queue.jsonl.ack"}) {
        CAPTURE(name);
        auto result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--max-seconds", "0.1", "--data-dir",
                                                    data.string(), "--trace", (data / name).string()});
        CHECK(result.exitCode == 2);
        CHECK(result.err.find("refused") != std::string::npos);
    }
}

namespace {

// A copy of the shipped content with a key asset of the test's own.
struct ContentWithKeys {
    fs::path root;
    ContentWithKeys(const fs::path& folder, const std::string& collectorUrl) : root(folder / "content") {
        fs::create_directories(folder);
        fs::copy(STILT_CONTENT_DIR, root, fs::copy_options::recursive);
        KeyManager keys;
        std::vector<std::string> problems;
        REQUIRE(KeyAssetFile::Read(testing::ReadAll(fs::path(STILT_CONTENT_DIR) / KeyAssetFile::FileName),
                                   keys, problems));
        REQUIRE(keys.analyticsCollectorUrl.key.SetValue(collectorUrl));
        std::ofstream(root / KeyAssetFile::FileName) << KeyAssetFile::Write(keys);
    }
};

} // namespace

TEST_CASE("the key asset names the collector, --analytics-url overrides it, and an empty or bad entry keeps "
          "the records local") {
    TempDir dir;
    LoopbackCollector fromKeys, fromOption;
    auto run = [&](const ContentWithKeys& content, const fs::path& data,
                   std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--max-seconds",      "1", "--data-dir", data.string(),
                                      "--content",  content.root.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto result = RunProcess(STILT_RUNNER_EXE, args);
        CHECK(result.exitCode == 0);
        CHECK(result.err.find("s3cret") == std::string::npos);
        return result;
    };
    const ContentWithKeys named(dir.path / "named", fromKeys.Url("/records?key=s3cret"));
    run(named, dir.path / "data1");
    REQUIRE(fromKeys.WaitForIds(1, 10));
    const auto logged = IdsOf(Records(dir.path / "data1" / "analytics.jsonl"));
    CHECK(fromKeys.Ids() == logged);

    const std::size_t before = fromKeys.Ids().size();
    run(named, dir.path / "data2", {"--analytics-url", fromOption.Url()});
    REQUIRE(fromOption.WaitForIds(1, 10));
    CHECK(fromKeys.Ids().size() == before);

    // Empty, as shipped: no collector, no queue.
    auto shipped = RunProcess(
        STILT_RUNNER_EXE, {"--headless", "--max-seconds", "1", "--data-dir", (dir.path / "data3").string()});
    CHECK(shipped.exitCode == 0);
    CHECK(fs::exists(dir.path / "data3" / "analytics.jsonl"));
    CHECK_FALSE(fs::exists(dir.path / "data3" / "analytics-queue.jsonl"));

    // Not a collector address: one error naming the entry, never the address, and the run plays on.
    const ContentWithKeys bad(dir.path / "bad", "ftp://user:s3cret@collector.example/in");
    auto result = run(bad, dir.path / "data4");
    CHECK(result.err.find(
              "[AnalyticsCollectorChoice] KeyManagement/KeyManager.json: analyticsCollectorUrl.key: "
              "the collector address must start with http:// or https://") != std::string::npos);
    CHECK_FALSE(fs::exists(dir.path / "data4" / "analytics-queue.jsonl"));
    CHECK(fs::exists(dir.path / "data4" / "analytics.jsonl"));
}
