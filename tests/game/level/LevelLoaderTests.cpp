/*
 * Feeds JSON text and small content folders to the level loader and checks either the definitions
 * it fills or the one-line error it returns. The tests go from a single level through an index
 * with its files to a replacement file, and end with the shipped content. Many failing loads get a
 * target already marked with values of the test's own, so a partial write would show. The content
 * root is shared by the whole process, so each test that moves it also puts it back.
 */
#include <doctest/doctest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "src/level/LevelLoader.h"

namespace {

// A content folder of its own for index tests; the content root comes back afterwards.
struct ContentDir {
    // The folder name contains the address of this object, so two that live at the same time in
    // one process never share a folder.
    std::filesystem::path root;
    // Default member initialisers run before the constructor body, so this holds the old root
    // although the body sets a new one.
    std::filesystem::path previous = engine::Resources::ContentRoot();

    explicit ContentDir(const std::map<std::string, std::string>& files) {
        root = std::filesystem::temp_directory_path() /
               ("stilt-levels-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // An earlier run that ended without its destructor may have left a folder of the same
        // name; its files must not mix with this test's.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "levels");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete on disk before the root points at them.
        for (const auto& [name, text] : files)
            std::ofstream(root / "levels" / name) << text;
        engine::Resources::SetContentRoot(root);
    }
    ~ContentDir() {
        // The root moves back first, so it never names a folder that has already been deleted.
        engine::Resources::SetContentRoot(previous);
        std::filesystem::remove_all(root);
    }
};

// Names three files that a test must supply itself; leaving one out of the folder is how the
// unreadable-file case is made.
constexpr const char* GoodIndex = R"({"levels": ["a.json"], "bonus": "b.json", "finish": "f.json"})";
constexpr const char* GoodLevel = R"({"modules": [{}]})";

} // namespace

TEST_CASE("a level file takes the defaults for what it leaves out and keeps given lists as written") {
    LevelDefinition level;
    std::string error;
    REQUIRE(LevelLoader::ParseLevel("l.json", R"({"modules": [{}]})", level, error));
    CHECK(level.characterStartHeight == 4);
    REQUIRE(level.modules.size() == 1);
    const LevelModuleDefinition& flat = level.modules[0];
    CHECK(flat.stairSequence == std::vector<int>{0, 0, 0, 0});
    CHECK(flat.gateSequence == std::vector<int>{0, 0, 0, 0});
    CHECK(flat.coinSequence == std::vector<float>{0, 0, 0, 0});
    // Colours are the exception among the lists: left out, they stay empty instead of getting four
    // entries.
    CHECK(flat.colorSequence.empty());
    CHECK(flat.labelSequence == std::vector<std::string>{"", "", "", ""});

    // Parses into the same object as before, so these checks also show that the second file
    // replaces the first one's modules instead of adding to them.
    REQUIRE(LevelLoader::ParseLevel("l.json", R"({"characterStartHeight": -1, "modules": [{
        "gateSequence": [2], "sawSequence": [], "pickupSequence": [2.0, 5],
        "coinSequence": [0.5, 1.3333], "labelSequence": ["go"], "labelModule": "L1",
        "colorSequence": ["#FF000080", [0, 0.5, 1], [0.25, 0.25, 0.25, 0.5]]}]})",
                                    level, error));
    // Negative heights are accepted; only the upper end has a limit.
    CHECK(level.characterStartHeight == -1);
    const LevelModuleDefinition& m = level.modules[0];
    // A shorter list leaves the later rows absent; an absent list keeps its four zeros.
    CHECK(m.gateSequence == std::vector<int>{2});
    CHECK(m.sawSequence.empty());
    CHECK(m.stairSequence == std::vector<int>{0, 0, 0, 0});
    // A number written 2.0 has no fraction and counts as the integer 2, while 1.5 is refused in
    // the error table of the next test.
    CHECK(m.pickupSequence == std::vector<int>{2, 5});
    // The comparison is exact: the parsed number must narrow to the same float as the literal.
    CHECK(m.coinSequence == std::vector<float>{0.5f, 1.3333f});
    CHECK(m.labelSequence == std::vector<std::string>{"go"});
    CHECK(m.labelModule == "L1");
    REQUIRE(m.colorSequence.size() == 3);
    // The last pair of hex digits is alpha: 0x80 is 128, and 128 / 255 is about 0.502, hence the
    // approximate comparison.
    CHECK(Approximately(m.colorSequence[0], engine::Color{1, 0, 0, 128 / 255.0f}));
    // An array of three components leaves alpha at 1; the next colour gives its own as a fourth.
    CHECK(m.colorSequence[1] == engine::Color{0, 0.5f, 1, 1});
    CHECK(m.colorSequence[2] == engine::Color{0.25f, 0.25f, 0.25f, 0.5f});
}

TEST_CASE("a bad level file is refused with one line naming the file and the field") {
    struct Case {
        const char* text;
        const char* error;
    };
    // Indices in the expected places count from 0, so the second module's first pickup is
    // modules[1].pickupSequence[0]. A misspelt key such as holeSequense has to be an error, since
    // ignoring it would silently leave the default row values in place.
    const Case cases[] = {
        {R"({"modules": []})", "l.json: modules: must hold at least one module"},
        {R"({})", "l.json: modules: missing field"},
        {R"({"modules": [3]})", "l.json: modules[0]: expected an object, got 3"},
        {R"({"modules": [{}], "speed": 3})", "l.json: speed: unknown field"},
        {R"({"modules": [{"holeSequense": [1]}]})", "l.json: modules[0].holeSequense: unknown field"},
        {R"({"modules": [{"stairSequence": 3}]})",
         "l.json: modules[0].stairSequence: expected an array, got 3"},
        {R"({"modules": [{"holeSequence": [1, 1.5]}]})",
         "l.json: modules[0].holeSequence[1]: expected an integer, got 1.5"},
        {R"({"modules": [{}, {"pickupSequence": ["2"]}]})",
         "l.json: modules[1].pickupSequence[0]: expected an integer, got \"2\""},
        {R"({"modules": [{"gateSequence": [true]}]})",
         "l.json: modules[0].gateSequence[0]: expected an integer, got true"},
        {R"({"modules": [{"coinSequence": ["a"]}]})",
         "l.json: modules[0].coinSequence[0]: expected a number, got \"a\""},
        {R"({"modules": [{"labelSequence": [1]}]})",
         "l.json: modules[0].labelSequence[0]: expected a string, got 1"},
        {R"({"modules": [{"labelModule": []}]})",
         "l.json: modules[0].labelModule: expected a string, got an array"},
        {R"({"characterStartHeight": 2.5, "modules": [{}]})",
         "l.json: characterStartHeight: expected an integer, got 2.5"},
        {R"({"modules": [{"colorSequence": ["#12345"]}]})",
         "l.json: modules[0].colorSequence[0]: expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] "
         "from 0 "
         "to 1, got \"#12345\""},
        {R"({"modules": [{"colorSequence": ["FF0000"]}]})",
         "l.json: modules[0].colorSequence[0]: expected a colour"},
        {R"({"modules": [{"colorSequence": [[255, 0, 0]]}]})",
         "l.json: modules[0].colorSequence[0]: expected a colour"},
        {R"({"modules": [{"colorSequence": [[1, 0]]}]})",
         "l.json: modules[0].colorSequence[0]: expected a colour"},
        {R"({"modules": [{"colorSequence": [[1, 0, "0"]]}]})",
         "l.json: modules[0].colorSequence[0]: expected a colour"},
        {R"([])", "l.json: expected an object, got []"},
        {R"({"modules": [{})", "l.json: parse error"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        LevelDefinition level;
        // 7 is neither the default of 4 nor a value in any of the texts, so finding it afterwards
        // proves that a refused file left the target alone.
        level.characterStartHeight = 7;
        std::string error;
        CHECK_FALSE(LevelLoader::ParseLevel("l.json", c.text, level, error));
        // The table holds only the start of each message, so the wording after "parse error" or
        // "expected a colour" is left open.
        CHECK(error.starts_with(c.error));
        // The text of a parse error counts too: it must not bring a line break into the message.
        CHECK(error.find('\n') == std::string::npos);
        CHECK(level.characterStartHeight == 7);
        CHECK(level.modules.empty());
    }
}

namespace {

// A level of n modules, each an empty object.
std::string LevelOfModules(std::size_t n, int startHeight = 4) {
    std::string text = "{\"characterStartHeight\": " + std::to_string(startHeight) + ", \"modules\": [";
    // The comma goes in front of every module but the first, since JSON allows none at the end:
    // three modules give {},{},{}.
    for (std::size_t i = 0; i < n; ++i)
        text += i == 0 ? "{}" : ",{}";
    return text + "]}";
}

} // namespace

TEST_CASE("a level whose numbers would build for minutes is refused at once, naming the file and the field") {
    struct Case {
        std::string text;
        const char* error; // nullptr: accepted
    };
    // Each limit is tried on both sides: 1000 passes and 1001 fails, for the start height as for
    // the number of modules. The first case is far beyond the limit but still fits an int, so the
    // limit itself must catch it.
    const Case cases[] = {
        {LevelOfModules(1, 1000000000),
         "l.json: characterStartHeight: expected at most 1000, got 1000000000"},
        {LevelOfModules(1, LevelLoader::MaxStartHeight + 1),
         "l.json: characterStartHeight: expected at most"},
        {LevelOfModules(1, LevelLoader::MaxStartHeight), nullptr},
        {LevelOfModules(LevelLoader::MaxModules + 1), "l.json: modules: holds 1001 modules, at most 1000"},
        {LevelOfModules(LevelLoader::MaxModules), nullptr},
    };
    for (const Case& c : cases) {
        // A level of 1001 modules is about three thousand characters long, so only its start goes
        // into a failure report.
        CAPTURE(c.text.substr(0, 60));
        LevelDefinition level;
        std::string error;
        // The load must succeed exactly when the case names no error.
        CHECK(LevelLoader::ParseLevel("l.json", c.text, level, error) == (c.error == nullptr));
        if (c.error) CHECK(error.starts_with(c.error));
    }
    // Inside a --levels file the place names the level.
    LevelSet set;
    std::string error;
    CHECK_FALSE(LevelLoader::LoadOverrideText(
        "big.json", "{\"levels\": [" + LevelOfModules(1, 1 << 30) + "]}", set, error));
    CHECK(error.starts_with("big.json: levels[0].characterStartHeight: expected at most 1000"));
}

TEST_CASE("the index names files inside the levels folder only, and a bad file fails the whole load") {
    struct Case {
        std::map<std::string, std::string> files;
        const char* error;
    };
    // Several indexes name files that the folder does not hold, yet the error is about the index.
    // This fixes the order: the whole index is checked before any level file is opened. In the
    // third case a.json is missing, but the refused bonus path is reported. That path,
    // sub/../../b.json, goes down one folder and up two, so it ends outside levels.
    const Case cases[] = {
        {{{"levels.json", R"({"levels": ["../x.json"], "bonus": "b.json", "finish": "f.json"})"}},
         "levels/levels.json: levels[0]: refused \"../x.json\""},
        {{{"levels.json", R"({"levels": ["/etc/hostname"], "bonus": "b.json", "finish": "f.json"})"}},
         "levels/levels.json: levels[0]: refused"},
        {{{"levels.json", R"({"levels": ["a.json"], "bonus": "sub/../../b.json", "finish": "f.json"})"}},
         "levels/levels.json: bonus: refused"},
        {{{"levels.json", R"({"levels": [], "bonus": "b.json", "finish": "f.json"})"}},
         "levels/levels.json: levels: must name at least one level"},
        {{{"levels.json", R"({"levels": ["a.json"], "finish": "f.json"})"}},
         "levels/levels.json: bonus: missing field"},
        {{{"levels.json", R"({"levels": ["a.json"], "bonus": "b.json", "finish": "f.json", "x": 1})"}},
         "levels/levels.json: x: unknown field"},
        {{{"levels.json", GoodIndex}, {"b.json", GoodLevel}, {"f.json", "{}"}},
         "levels/a.json: cannot be read"},
        {{{"levels.json", GoodIndex},
          {"a.json", R"({"modules": []})"},
          {"b.json", GoodLevel},
          {"f.json", "{}"}},
         "levels/a.json: modules: must hold at least one module"},
        {{{"levels.json", GoodIndex},
          {"a.json", GoodLevel},
          {"b.json", GoodLevel},
          {"f.json", R"({"foo": 1})"}},
         "levels/f.json: foo: unknown field"},
        {{{"levels.json", GoodIndex}, {"a.json", GoodLevel}, {"b.json", "{"}, {"f.json", "{}"}},
         "levels/b.json: parse error"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.error);
        // Made anew for each case and removed at the end of its round, so no file carries over to
        // the next.
        ContentDir dir(c.files);
        LevelSet set;
        // Two empty levels serve as a mark: a failed load must leave both, even when the index and
        // some of its files were good.
        set.levels.resize(2);
        std::string error;
        CHECK_FALSE(LevelLoader::LoadShipped(set, error));
        CHECK(error.starts_with(c.error));
        CHECK(set.levels.size() == 2);
    }

    // The finish file holds one module directly, without a modules list, unlike the level and
    // bonus files.
    ContentDir dir({{"levels.json", GoodIndex},
                    {"a.json", R"({"characterStartHeight": 2, "modules": [{}, {}]})"},
                    {"b.json", R"({"modules": [{"stairSequence": [1, 1, 1, 1]}]})"},
                    {"f.json", R"({"labelModule": "FINISH"})"}});
    LevelSet set;
    std::string error;
    REQUIRE(LevelLoader::LoadShipped(set, error));
    REQUIRE(set.levels.size() == 1);
    CHECK(set.levels[0].characterStartHeight == 2);
    CHECK(set.levels[0].modules.size() == 2);
    // at() throws on an empty list, so a bonus that was not loaded fails the test instead of
    // reading out of bounds.
    CHECK(set.bonus.modules.at(0).stairSequence == std::vector<int>{1, 1, 1, 1});
    CHECK(set.finish.labelModule == "FINISH");
}

TEST_CASE("a --levels file replaces the levels and, when it holds them, the bonus and the finish") {
    // The counts 3 and 6 and the label differ from what the replacement files hold, so each check
    // below can tell a kept part from a replaced one.
    LevelSet shipped;
    shipped.levels.resize(3);
    shipped.bonus.modules.resize(6);
    shipped.finish.labelModule = "FINISH";

    LevelSet set = shipped;
    std::string error;
    REQUIRE(LevelLoader::LoadOverrideText(
        "mine.json", R"({"levels": [{"modules": [{}]}, {"modules": [{}, {}]}]})", set, error));
    CHECK(set.levels.size() == 2);
    CHECK(set.levels[1].modules.size() == 2);
    CHECK(set.bonus.modules.size() == 6);
    CHECK(set.finish.labelModule == "FINISH");

    // Starts from the shipped set again, so nothing from the first replacement can pass for the
    // result of this one.
    set = shipped;
    REQUIRE(LevelLoader::LoadOverrideText(
        "mine.json",
        R"({"levels": [{"modules": [{}]}], "bonus": {"modules": [{}]}, "finish": {"labelModule": "END"}})",
        set, error));
    CHECK(set.bonus.modules.size() == 1);
    CHECK(set.finish.labelModule == "END");

    struct Case {
        const char* text;
        const char* error;
    };
    // In the cases with a bad finish, a bad bonus or an extra field, the levels themselves are
    // good. They must still not reach the set: a replacement is taken as a whole or not at all.
    const Case cases[] = {
        {R"({"levels": []})", "mine.json: levels: must hold at least one level"},
        {R"({"bonus": {"modules": [{}]}})", "mine.json: levels: missing field"},
        {R"({"levels": [{"modules": []}]})", "mine.json: levels[0].modules: must hold at least one module"},
        {R"({"levels": ["level01.json"]})", "mine.json: levels[0]: expected an object"},
        {R"({"levels": [{"modules": [{}]}], "finish": {"gateSequence": [true]}})",
         "mine.json: finish.gateSequence[0]: expected an integer, got true"},
        {R"({"levels": [{"modules": [{}]}], "bonus": {"modules": []}})",
         "mine.json: bonus.modules: must hold at least one module"},
        {R"({"levels": [{"modules": [{}]}], "extra": 1})", "mine.json: extra: unknown field"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        set = shipped;
        CHECK_FALSE(LevelLoader::LoadOverrideText("mine.json", c.text, set, error));
        CHECK(error.starts_with(c.error));
        CHECK(set.levels.size() == 3);
        CHECK(set.bonus.modules.size() == 6);
        CHECK(set.finish.labelModule == "FINISH");
    }

    // A replacement file is named by its own path, not looked up in the levels folder, so the
    // message starts with that full path.
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "stilt-no-such-levels.json";
    CHECK_FALSE(LevelLoader::LoadOverride(missing, set, error));
    CHECK(error.starts_with(missing.string() + ": cannot be read"));
}

TEST_CASE("the shipped levels load and use every element of the data model") {
    const std::filesystem::path previous = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(STILT_CONTENT_DIR);
    LevelSet set;
    std::string error;
    const bool loaded = LevelLoader::LoadShipped(set, error);
    // Put back before the REQUIRE below, which leaves the test on failure; otherwise later tests
    // would run with the shipped content root.
    engine::Resources::SetContentRoot(previous);
    REQUIRE_MESSAGE(loaded, error);
    CHECK(set.levels.size() == 10);
    CHECK_FALSE(set.bonus.modules.empty());

    // Reading an absent name through operator[] adds it as false, so an element that was never
    // recorded fails its check at the end.
    std::map<std::string, bool> seen;
    auto any = [](const std::vector<int>& list, auto test) {
        for (int v : list)
            if (test(v)) return true;
        return false;
    };
    // Notes the elements of one module. Each |= only ever turns an entry on, so one use anywhere
    // in the content is enough.
    auto visit = [&](const LevelModuleDefinition& m) {
        auto positive = [](int v) { return v > 0; };
        seen["step up"] |= any(m.stairSequence, positive);
        seen["step down"] |= any(m.stairSequence, [](int v) { return v < 0; });
        // A rise of 2 or more counts as a wall and also as a step up; a rise of 1 is only a step.
        seen["wall"] |= any(m.stairSequence, [](int v) { return v > 1; });
        seen["hole"] |= any(m.holeSequence, positive);
        // All three low bits must be set: 7 qualifies, while 3 or 6 leaves one open and counts
        // only as a hole.
        seen["full-width hole"] |= any(m.holeSequence, [](int v) { return (v & 7) == 7; });
        seen["boost"] |= any(m.speedBoostSequence, positive);
        seen["ramp"] |= any(m.rampSequence, positive);
        seen["pickup"] |= any(m.pickupSequence, positive);
        seen["obstacle"] |= any(m.obstacleSequence, positive);
        seen["gate"] |= any(m.gateSequence, positive);
        // Gates of 1 and 2 are low; 3 and more count only as gates.
        seen["low gate"] |= any(m.gateSequence, [](int v) { return v > 0 && v <= 2; });
        seen["saw"] |= any(m.sawSequence, positive);
        // Coins are floats, and the helper above takes integer lists, so they get a loop of their
        // own.
        for (float c : m.coinSequence)
            seen["coin"] |= c > 0;
        seen["colour"] |= !m.colorSequence.empty();
        for (const std::string& l : m.labelSequence)
            seen["row label"] |= !l.empty();
        seen["module label"] |= !m.labelModule.empty();
    };
    for (const LevelDefinition& level : set.levels)
        for (const LevelModuleDefinition& m : level.modules)
            visit(m);
    for (const LevelModuleDefinition& m : set.bonus.modules)
        visit(m);
    // The finish is a single module, so it is visited directly.
    visit(set.finish);
    // These names must match the keys used in visit letter for letter: a misspelt one would be
    // looked up, read as false and fail.
    for (const char* element :
         {"step up", "step down", "wall", "hole", "full-width hole", "boost", "ramp", "pickup", "obstacle",
          "gate", "low gate", "saw", "coin", "colour", "row label", "module label"}) {
        CAPTURE(element);
        CHECK(seen[element]);
    }
}
