// The run a seed plays is fixed: two runs of the game with the same seed, levels and built-in
// player write byte-identical traces, and the trace up to a fixed frame hashes to a committed value,
// so a change that alters what the game does (an event more, a draw of the generator moved, a
// float computed otherwise) is seen even when it is the same in every run.
#include <doctest/doctest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "AppTestSupport.h"
#include "RunProcess.h"

using namespace testing;

namespace {

// Levels of the test's own, so a change of the shipped levels leaves the hash alone: coins, a
// pickup, steps, water, a gate, an obstacle, and a short staircase after a plain finish.
constexpr const char* Levels = R"({"levels": [
  {"characterStartHeight": 3, "modules": [{"coinSequence": [1, 1, 1, 1]},
    {"pickupSequence": [0, 1, 0, 0], "coinSequence": [2, 2, 0, 0]}, {"stairSequence": [0, 1, 0, 0]},
    {"holeSequence": [0, 1, 0, 0]}]},
  {"modules": [{"pickupSequence": [1, 0, 1, 0]}, {"gateSequence": [0, 3, 0, 0]},
    {"obstacleSequence": [0, 1, 0, 0], "coinSequence": [1, 1, 1, 1]}]}],
  "finish": {}, "bonus": {"modules": [{"stairSequence": [1, 1, 1, 1]}]}})";

constexpr std::int64_t HashedFrames = 1800; // 30 s of play

// The committed hash of the trace's lines up to HashedFrames. Change it only on purpose, when the
// game is meant to play differently (new events, a changed screen or rule), and say why in the
// commit; this test prints the new value when it fails: check that the traces still agree, that
// the difference is the one intended, and copy the value here.
constexpr std::uint64_t CommittedHash = 0xe698a470c9bc9bf5;

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// The lines of the trace up to the frame, as written.
std::string UpToFrame(const std::string& trace, std::int64_t lastFrame) {
    std::istringstream lines(trace);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("\"frame\":");
        if (at == std::string::npos || std::stoll(line.substr(at + 8)) > lastFrame) break;
        kept += line;
        kept += '\n';
    }
    return kept;
}

std::string PlayAndTrace(const TempDir& dir, const std::string& name) {
    const std::string trace = dir.File(name + ".jsonl");
    auto run =
        RunProcess(STILT_RUNNER_EXE, {"--headless", "--autoplay", "--seed", "11", "--ads", "standin:fill=1",
                                      "--max-seconds", "31", "--data-dir", dir.File(name), "--levels",
                                      dir.File("levels.json"), "--trace", trace});
    REQUIRE_MESSAGE(run.exitCode == 0, run.err);
    // Both levels are played and won, so the hash covers the screens between them.
    CHECK(run.out.find(R"({"level":2,"result":"Completed")") != std::string::npos);
    return ReadAll(trace);
}

} // namespace

TEST_CASE("two runs with the same seed write byte-identical traces, and the trace at a fixed frame hashes to "
          "the committed value") {
    TempDir dir;
    dir.Write("levels.json", Levels);
    const std::string first = PlayAndTrace(dir, "first");
    const std::string second = PlayAndTrace(dir, "second");
    REQUIRE(!first.empty());
    CHECK(first == second);

    const std::string hashed = UpToFrame(first, HashedFrames);
    REQUIRE(hashed.size() < first.size()); // the run went past the hashed frame
    char value[32];
    std::snprintf(value, sizeof value, "0x%016" PRIx64, Fnv1a(hashed));
    INFO("the trace up to frame ", HashedFrames, " hashes to ", value);
    CHECK(Fnv1a(hashed) == CommittedHash);
}
