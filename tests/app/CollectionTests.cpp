// The characters through the executable: which one runs, across restarts, and a bad collection file.
#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "RunProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testing::Lines;
using testing::ReadAll;
using testing::ReadJsonLines;
using testing::RunProcess;
using testing::TempDir;

namespace {

// The game-state document inside prefs.json, to read or change it as a player's earlier runs would.
struct SavedState {
    fs::path file;
    json prefs;
    json state;
    explicit SavedState(fs::path path) : file(std::move(path)) {
        std::ifstream in(file);
        prefs = json::parse(in);
        // The game state is JSON text held in a string value of prefs.json, so it takes a second
        // parse. Changes to state stay in memory until Write turns it back into that string.
        state = json::parse(prefs["entries"]["DefaultGameState"]["value"].get<std::string>());
    }
    // Finds the element by its "$type", or appends an empty one so that a test can fill in a
    // savable the game has not written yet. The reference points into the state array, and a later
    // call that appends may move the elements, so use it at once and don't keep it.
    json& Savable(const std::string& name) {
        for (json& element : state)
            if (element["$type"] == name + ", StiltRunner") return element;
        state.push_back({{"$type", name + ", StiltRunner"}});
        return state.back();
    }
    void Write() {
        prefs["entries"]["DefaultGameState"]["value"] = state.dump();
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before a test starts the next run.
        std::ofstream(file) << prefs.dump();
    }
};

// The running character of every probe line, in order, with the line's time.
std::vector<std::pair<double, json>> Characters(const std::string& probe) {
    std::vector<std::pair<double, json>> seen;
    for (const json& line : ReadJsonLines(probe))
        seen.emplace_back(line["t"].get<double>(), line["character"]);
    return seen;
}

// The character of the probe line nearest to t.
json CharacterAt(const std::vector<std::pair<double, json>>& seen, double t) {
    // Needs at least one probe line, as front() of an empty vector is undefined. On a tie the
    // earlier line wins, since only a strictly smaller distance replaces the best.
    const auto* best = &seen.front();
    for (const auto& line : seen)
        if (std::abs(line.first - t) < std::abs(best->first - t)) best = &line;
    return best->second;
}

} // namespace

TEST_CASE("the chosen character runs the next level and is still chosen after a restart, a locked one is "
          "never chosen") {
    TempDir dir;
    const std::string data = dir.File("data");
    // All three runs write to this one path, so each run's lines are read before the next run
    // starts.
    const std::string probe = dir.File("probe.jsonl");

    // A first start: Default runs; featuring Robot, which is not owned, changes nothing.
    std::string locked =
        dir.Write("locked.txt", "0.3 raise CollectionElementFeatured {\"Collectible\":\"Robot\"}\n"
                                "0.8 quit\n");
    auto first = RunProcess(STILT_RUNNER_EXE,
                            {"--headless", "--data-dir", data, "--script", locked, "--probe", probe});
    REQUIRE(first.exitCode == 0);
    for (const auto& [t, character] : Characters(probe))
        CHECK(character == "Default");

    // Robot was bought in a run in between.
    SavedState saved(fs::path(data) / "prefs.json");
    // Edited between two runs, while no game process has the file in use.
    saved.Savable("CollectionSavable")["Dictionary"]["Robot"] = true;
    saved.Write();

    // The first run never accepted the policy, so this script has to click it away before it can
    // press play.
    std::string choose =
        dir.Write("choose.txt", "0.3 raise CollectionElementFeatured {\"Collectible\":\"Robot\"}\n"
                                "0.5 click AcceptButton\n"
                                "@PolicyAccepted+0.5 click PlayButton\n"
                                "2.5 quit\n");
    auto second = RunProcess(STILT_RUNNER_EXE,
                             {"--headless", "--data-dir", data, "--script", choose, "--probe", probe});
    REQUIRE(second.exitCode == 0);
    auto seen = Characters(probe);
    // The event comes at 0.3, so these two samples lie on either side of it: at 0.2 owning Robot
    // has not yet changed the character, at 0.5 featuring it has.
    CHECK(CharacterAt(seen, 0.2) == "Default");
    CHECK(CharacterAt(seen, 0.5) == "Robot");
    // Without this flag the loop would pass even if the run never reached the Play stage.
    bool played = false;
    for (const json& line : ReadJsonLines(probe))
        if (line["stage"] == "Play") {
            played = true;
            CHECK(line["character"] == "Robot");
        }
    CHECK(played);

    // No script this time: nothing features Robot in this run, so the choice can only come from
    // the data directory.
    auto third = RunProcess(STILT_RUNNER_EXE,
                            {"--headless", "--data-dir", data, "--max-seconds", "0.5", "--probe", probe});
    REQUIRE(third.exitCode == 0);
    for (const auto& [t, character] : Characters(probe))
        CHECK(character == "Robot");
}

TEST_CASE("a saved character the collection no longer has stays in the saves while the first one runs") {
    TempDir dir;
    const std::string data = dir.File("data");
    // This short run creates the prefs.json that SavedState parses next.
    REQUIRE(
        RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", data, "--max-seconds", "0.1"}).exitCode ==
        0);
    SavedState saved(fs::path(data) / "prefs.json");
    // Ghost is made both owned and last unlocked, so the run meets the unknown name in two
    // savables.
    saved.Savable("CollectionSavable")["Dictionary"]["Ghost"] = true;
    saved.Savable("LastUnlockedCollectibleSavable")["Value"] = "Ghost";
    saved.Write();

    // Ghost counts as owned here, so this event checks that owning a character is not enough to
    // run it.
    std::string script =
        dir.Write("ghost.txt", "0.3 raise CollectionElementFeatured {\"Collectible\":\"Ghost\"}\n"
                               "0.6 quit\n");
    const std::string probe = dir.File("probe.jsonl");
    auto run = RunProcess(STILT_RUNNER_EXE,
                          {"--headless", "--data-dir", data, "--script", script, "--probe", probe});
    REQUIRE(run.exitCode == 0);
    for (const auto& [t, character] : Characters(probe))
        CHECK(character == "Default");
    CHECK(run.err.find("\"Ghost\", which this game does not have") != std::string::npos);
    // Parses from the last opening brace to the end of the output, which works only while the
    // final JSON object has no object nested in it.
    json exit = json::parse(run.out.substr(run.out.rfind('{')));
    CHECK(exit["owned"] == json::array({"Default", "Ghost"}));

    // Read again from disk after the run. If a savable had been lost, Savable would append an
    // empty one and the checks below would still fail.
    SavedState after(fs::path(data) / "prefs.json");
    CHECK(after.Savable("CollectionSavable")["Dictionary"].contains("Ghost"));
    CHECK(after.Savable("LastUnlockedCollectibleSavable")["Value"] == "Ghost");
}

TEST_CASE("a bad collection file is one line naming it and the entry, exit 3, and the saves are untouched") {
    TempDir dir;
    const fs::path content = dir.path / "content";
    // The cases overwrite and delete collection.json, so they work on a copy of the shipped
    // content.
    fs::copy(STILT_CONTENT_DIR, content, fs::copy_options::recursive);
    const std::string data = dir.File("data");
    REQUIRE(
        RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", data, "--max-seconds", "0.1"}).exitCode ==
        0);
    // Kept as raw text, so even a rewrite with the same values in another layout would count as a
    // change.
    const std::string savedBefore = ReadAll(fs::path(data) / "prefs.json");

    struct Case {
        const char* name;
        const char* entry; // in place of the third shipped entry
        const char* message;
    };
    // Each entry lands at index 2, hence collectibles[2] in every message. The duplicate case
    // relies on the shipped file having Robot at index 1.
    const Case cases[] = {
        {"unknown kind", R"({"id": "Ninja", "type": "Gift", "model": "Ninja"})",
         R"(collection.json: collectibles[2].type: "Ninja" has an unknown kind "Gift")"},
        {"duplicate id", R"({"id": "Robot", "type": "Currency", "model": "Ninja"})",
         R"(collection.json: collectibles[2].id: the id "Robot" is taken by collectibles[1])"},
        {"missing model", R"({"id": "Ninja", "type": "Currency"})",
         R"(collection.json: collectibles[2].model: "Ninja" names no model)"},
        {"negative price", R"({"id": "Ninja", "type": "Currency", "model": "Ninja", "price": -250})",
         R"(collection.json: collectibles[2].price: "Ninja" has a negative price: -250)"},
    };
    json shipped = json::parse(ReadAll(fs::path(STILT_CONTENT_DIR) / "collection.json"));
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // Starts from the shipped document each time, so one case's bad entry never carries over
        // into the next.
        json broken = shipped;
        broken["collectibles"][2] = json::parse(c.entry);
        std::ofstream(content / "collection.json") << broken.dump(2);
        auto run = RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", data, "--content",
                                                 content.string(), "--max-seconds", "1"});
        CHECK(run.exitCode == 3);
        CHECK(Lines(run.err) == 1);
        CHECK(run.err.find(c.message) != std::string::npos);
        CHECK(run.out.empty());
        CHECK(ReadAll(fs::path(data) / "prefs.json") == savedBefore);
    }
    // Last, the file is absent altogether. Only the exit code and the file name are checked here,
    // not the wording.
    fs::remove(content / "collection.json");
    auto missing = RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", data, "--content",
                                                 content.string(), "--max-seconds", "1"});
    CHECK(missing.exitCode == 3);
    CHECK(missing.err.find("collection.json") != std::string::npos);
}
