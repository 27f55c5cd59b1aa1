// Script lines that wait for an event, seen through the trace of the run they drive.
#include <doctest/doctest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "RunProcess.h"

using testing::ReadJsonLines;
using testing::RunProcess;
using testing::TempDir;

namespace {

using Timeline = std::vector<std::pair<std::string, double>>;

// The events the cases raise or cause, in delivery order: "AdLureShown one" carries its SourceId.
// The home screen's own offer of coins for an ad ("GainCurrency") is not the script's.
Timeline Watched(const std::vector<nlohmann::json>& trace) {
    Timeline seen;
    for (const nlohmann::json& line : trace) {
        const std::string event = line["event"];
        // SourceId is looked up only once the event name matches, because a const json must hold
        // the key it is indexed with. A GainCurrency lure fails this test and the next one, so it
        // is dropped.
        if (event == "AdLureShown" && line["SourceId"] != "GainCurrency")
            seen.emplace_back(event + " " + line["SourceId"].get<std::string>(), line["t"].get<double>());
        else if (event == "PolicyAccepted" || event == "LevelStarted")
            seen.emplace_back(event, line["t"].get<double>());
    }
    return seen;
}

// Gives the action alone: callers put the time or the wait before it and the newline after it. The
// source goes into the JSON unescaped, so it must hold no quotes or backslashes.
std::string Lure(const char* source) {
    return std::string("raise AdLureShown {\"SourceId\":\"") + source + "\"}";
}

} // namespace

TEST_CASE("scripts: an @EVENT+S line runs S seconds after the next delivery of EVENT following the line "
          "before it, and a script with one keeps its file order") {
    struct Case {
        const char* name;
        std::string text;
        Timeline expected;
        // At 60 frames per simulated second, so the count also pins when the run ended: 108 frames
        // are 1.8 s.
        long long frames; // of the whole run
    };
    // Times add up along the waits. In the first case 0.2 + 0.5 = 0.7 and 0.7 + 0.25 = 0.95; in
    // the second the quit falls at 0.3 + 0.5 + 1 = 1.8 s, frame 108. In the fourth the line marked
    // 0.1 runs at 0.5, behind the late one, and the quit follows at 0.6 s, frame 36.
    const Case cases[] = {
        {"an event the line before raises counts, and each wait starts with the line before it",
         "0.2 " + Lure("one") + "\n@AdLureShown+0.5 " + Lure("two") + "\n@AdLureShown+0.25 " + Lure("three") +
             "\n2 quit\n",
         {{"AdLureShown one", 0.2}, {"AdLureShown two", 0.7}, {"AdLureShown three", 0.95}},
         120},
        {"events that clicks cause start the waits",
         "0.3 click AcceptButton\n@PolicyAccepted+0.5 click PlayButton\n@LevelStarted+1 quit\n",
         {{"PolicyAccepted", 0.3}, {"LevelStarted", 0.8}},
         108},
        {"a line waiting for an event that never comes holds the lines after it",
         "@LevelStarted+0 quit\n0.5 " + Lure("never") + "\n",
         {},
         120},
        {"with a wait the lines run in file order, a late one as soon as the line before it ran",
         "0.5 " + Lure("late") + "\n0.1 " + Lure("early") + "\n@AdLureShown+0.1 quit\n",
         {{"AdLureShown late", 0.5}, {"AdLureShown early", 0.5}},
         36},
        {"without a wait they run sorted by time",
         "0.5 " + Lure("late") + "\n0.1 " + Lure("early") + "\n1 quit\n",
         {{"AdLureShown early", 0.1}, {"AdLureShown late", 0.5}},
         60},
    };
    for (const Case& c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        TempDir dir; // a fresh data dir: the policy panel is up
        std::string script = dir.Write("script.txt", c.text);
        // The limit of 2 s ends the case whose quit waits for a level that never starts, hence its
        // 120 frames.
        auto result =
            RunProcess(STILT_RUNNER_EXE, {"--headless", "--max-seconds", "2", "--data-dir", dir.File("data"),
                                          "--script", script, "--trace", dir.File("trace.jsonl")});
        REQUIRE(result.exitCode == 0);
        Timeline seen = Watched(ReadJsonLines(dir.File("trace.jsonl")));
        // Stops a missing or surplus event before the loop indexes both lists; the case that
        // expects nothing is checked by this line alone.
        REQUIRE(seen.size() == c.expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            CHECK(seen[i].first == c.expected[i].first);
            // Approx's default tolerance is far smaller than a frame, so an event delivered one
            // frame off fails.
            CHECK(seen[i].second == doctest::Approx(c.expected[i].second));
        }
        CHECK(nlohmann::json::parse(result.out)["frames"] == c.frames);
    }
}

TEST_CASE("scripts: a script of more than 1048576 actions is refused at the first line too many, exit 4") {
    TempDir dir;
    std::string lines;
    // The bound is inclusive: 1048577 lines of one action each, one over the limit, which makes
    // the last line the one named in the error.
    for (int i = 0; i <= (1 << 20); ++i)
        lines += "9 back\n";
    const std::string script = dir.Write("long.script", lines);
    auto result =
        RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", dir.File("data"), "--script", script});
    CHECK(result.exitCode == 4);
    CHECK(result.err.find(script + ":1048577: more than 1048576 actions") != std::string::npos);
    // No summary line either, unlike the finished runs above, whose output is parsed for its
    // frames.
    CHECK(result.out.empty());
}
