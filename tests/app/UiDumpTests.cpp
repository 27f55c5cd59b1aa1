// --ui-dump: the UI tree a run shows at a time, with pixel rects that scripts can click by, on the
// screen sizes and simulated notches of --window and --safe-area.
#include <doctest/doctest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "RunProcess.h"

using nlohmann::json;
using testing::ReadAll;
using testing::ReadJsonLines;
using testing::RunProcess;
using testing::TempDir;

namespace {

// Calls visit on a parent before its children, so the order is the depth-first one Find relies on.
// The const [] of the json library does not add a missing key, so every object has to carry a
// children array; an empty one ends the recursion.
void Visit(const json& objects, const std::function<void(const json&)>& visit) {
    for (const json& object : objects) {
        visit(object);
        Visit(object["children"], visit);
    }
}

// The first object of that name, depth first; null when there is none.
json Find(const json& dump, const std::string& name) {
    // A default json is null, which doubles as the "not found yet" mark. The walk still runs to
    // the end, but later objects of the same name no longer replace the first.
    json found;
    Visit(dump["objects"], [&](const json& o) {
        if (found.is_null() && o["name"] == name) found = o;
    });
    return found;
}

// window is WIDTHxHEIGHT in pixels; safeArea holds the insets from the four edges, and a null one
// leaves --safe-area off the command line.
struct Screen {
    const char* window;
    const char* safeArea; // left, top, right, bottom
};

// Runs the game headless for one second, with the script if one is given, and returns the parsed
// dump. The exit code is required before the file is read, so a failed run stops the test there
// instead of in the parser.
json Dump(const TempDir& dir, const Screen& screen, const std::string& script = {}) {
    std::vector<std::string> args{"--headless", "--data-dir",        dir.File("data"),
                                  "--ui-dump",  dir.File("ui.json"), "--at",
                                  "1",          "--window",          screen.window};
    if (screen.safeArea) args.insert(args.end(), {"--safe-area", screen.safeArea});
    if (!script.empty()) args.insert(args.end(), {"--script", dir.Write("script.txt", script)});
    auto result = RunProcess(STILT_RUNNER_EXE, args);
    REQUIRE(result.exitCode == 0);
    // One second of a headless run is 60 frames. The parse also demands that standard output holds
    // a single JSON value, as it throws on anything after it.
    CHECK(json::parse(result.out)["frames"] == 60); // the run ends at the time of the dump
    return json::parse(ReadAll(dir.File("ui.json")));
}

// Compares all four edges, right and top as position plus size, with half a pixel allowed for
// rounding. For an area with x 60 and w 930 the right edge is 990, so a rect may reach 990.5.
// Called both ways round, it tells whether two rects are equal within that slack.
bool Inside(const json& rect, const json& area) {
    auto edge = [](const json& r, const char* key) { return r[key].get<double>(); };
    const double slack = 0.5;
    return edge(rect, "x") >= edge(area, "x") - slack && edge(rect, "y") >= edge(area, "y") - slack &&
           edge(rect, "x") + edge(rect, "w") <= edge(area, "x") + edge(area, "w") + slack &&
           edge(rect, "y") + edge(rect, "h") <= edge(area, "y") + edge(area, "h") + slack;
}

} // namespace

TEST_CASE("--ui-dump: every UI object with its state, text and pixel rect, and a tap at the centre of a "
          "clickable rect clicks it") {
    // The dump and the taps below use this same screen, since a rect measured on one size or notch
    // need not fit another.
    const Screen screen{"600x1300", "0,90,0,60"};
    TempDir dir;
    json dump = Dump(dir, screen);
    CHECK(dump["time"] == 1.0);
    CHECK(dump["screen"] == json::parse(R"({"w":600,"h":1300})"));

    int objects = 0;
    Visit(dump["objects"], [&](const json& o) {
        ++objects;
        CAPTURE(o["name"].get<std::string>());
        for (const char* key : {"active", "shown", "clickable"})
            CHECK(o[key].is_boolean());
        for (const char* key : {"x", "y", "w", "h"})
            CHECK(o["rect"][key].is_number());
        // Nothing is shown or clicked that is not active.
        if (!o["active"].get<bool>()) CHECK_FALSE((o["shown"].get<bool>() || o["clickable"].get<bool>()));
    });
    // Guards the loop above, whose checks would all pass on an empty tree.
    CHECK(objects > 20);

    // A first start: the policy card is up, the home screen is not.
    CHECK(Find(dump, "PolicyPanel")["shown"] == true);
    json accept = Find(dump, "AcceptButton");
    CHECK(accept["shown"] == true);
    CHECK(accept["clickable"] == true);
    CHECK_FALSE(accept["children"].empty());
    CHECK_FALSE(accept["children"][0]["text"].get<std::string>().empty()); // its caption
    json title = Find(dump, "Title");
    CHECK(title["clickable"] == false);
    json play = Find(dump, "PlayButton");
    // Inactive objects are in the dump too. A missing button would fail here as well, because Find
    // gives null and null is not equal to false.
    CHECK(play["active"] == false);
    CHECK(play["clickable"] == false);

    // The rects are the script's coordinates: the centre of the button accepts, the title's does not.
    auto tapAt = [&](const json& object) {
        // The centre is the corner plus half the size: x 100 and w 400 give 300.
        const json& r = object["rect"];
        double x = r["x"].get<double>() + r["w"].get<double>() / 2;
        double y = r["y"].get<double>() + r["h"].get<double>() / 2;
        // A directory of its own gives each tap a first start with the policy card up, whatever an
        // earlier tap accepted.
        TempDir run;
        // The tap comes at 1 s, the moment the rects were dumped, and the run goes on for another
        // half second before it quits.
        std::string script =
            run.Write("tap.txt", "1 tap " + std::to_string(x) + " " + std::to_string(y) + "\n1.5 quit\n");
        auto result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", run.File("data"), "--window",
                                                    screen.window, "--safe-area", screen.safeArea, "--script",
                                                    script, "--trace", run.File("trace.jsonl")});
        REQUIRE(result.exitCode == 0);
        // Counts the events rather than noting one, so a tap that accepted twice would fail the
        // check for 1 too.
        int accepted = 0;
        for (const json& line : ReadJsonLines(run.File("trace.jsonl")))
            accepted += line["event"] == "PolicyAccepted";
        return accepted;
    };
    CHECK(tapAt(accept) == 1);
    CHECK(tapAt(title) == 0);
}

TEST_CASE("--window sets the screen of a headless run and --safe-area its safe area, and the screens keep "
          "their buttons inside it") {
    struct Case {
        Screen screen;
        json safeArea; // as the dump reports it, y up from the bottom
    };
    // The expected area is the window less the insets, with y equal to the bottom inset. For
    // 1080x2340 with 0,130,0,70 that is y 70 and h 2340 - 130 - 70 = 2140; with 60,0,90,0 it is x
    // 60 and w 1080 - 60 - 90 = 930.
    const Case cases[] = {
        {{"1080x1920", nullptr}, {{"x", 0}, {"y", 0}, {"w", 1080}, {"h", 1920}}},       // 9:16
        {{"1080x2340", nullptr}, {{"x", 0}, {"y", 0}, {"w", 1080}, {"h", 2340}}},       // 9:19.5
        {{"1080x2340", "0,130,0,70"}, {{"x", 0}, {"y", 70}, {"w", 1080}, {"h", 2140}}}, // a notch
        {{"1536x2048", "0,40,0,40"}, {{"x", 0}, {"y", 40}, {"w", 1536}, {"h", 1968}}},  // 3:4
        {{"1080x2340", "60,0,90,0"}, {{"x", 60}, {"y", 0}, {"w", 930}, {"h", 2340}}},   // held sideways
    };
    for (const Case& c : cases) {
        const std::string screen =
            std::string(c.screen.window) + " notch " + (c.screen.safeArea ? c.screen.safeArea : "none");
        CAPTURE(screen);
        TempDir dir;
        // Accepting the policy at 0.3 s leaves 0.7 s for the home screen to come up before the
        // dump.
        json dump = Dump(dir, c.screen, "0.3 click AcceptButton\n");
        const std::string window = c.screen.window;
        // The window text is split at the x: 1080x2340 gives 1080 and 2340.
        CHECK(dump["screen"]["w"] == std::stoi(window.substr(0, window.find('x'))));
        CHECK(dump["screen"]["h"] == std::stoi(window.substr(window.find('x') + 1)));
        CHECK(dump["safeArea"] == c.safeArea);
        // The home screen's layout follows the safe area, and every button stays inside it.
        int clickable = 0, safeAreas = 0;
        Visit(dump["objects"], [&](const json& o) {
            CAPTURE(o["name"].get<std::string>());
            // Only shown SafeArea objects count, so those of hidden screens are neither checked
            // nor added to the number below.
            if (o["name"] == "SafeArea" && o["shown"]) {
                ++safeAreas;
                // Inside in both directions means the object fills the safe area exactly, within
                // the slack; one direction alone would let a smaller rect pass.
                CHECK(Inside(o["rect"], c.safeArea));
                CHECK(Inside(c.safeArea, o["rect"]));
            }
            if (o["clickable"]) {
                ++clickable;
                CHECK(Inside(o["rect"], c.safeArea));
            }
        });
        // Lower bounds, so that the checks inside the walk cannot pass by finding nothing to look
        // at.
        CHECK(safeAreas >= 2); // home and currency
        CHECK(clickable >= 3); // play, collection, settings
        CHECK(Find(dump, "PlayButton")["clickable"] == true);
    }
}

TEST_CASE("--screenshot and --ui-dump share --at: one run writes both of the same frame") {
    TempDir dir;
    auto result =
        RunProcess(STILT_RUNNER_EXE, {"--screenshot", dir.File("shot.png"), "--ui-dump", dir.File("ui.json"),
                                      "--at", "0.5", "--window", "270x480", "--data-dir", dir.File("data")});
    REQUIRE(result.exitCode == 0);
    // The run prints the time and frame count of the shot on standard output, and the dump carries
    // its own; comparing the two shows that both files come from one frame.
    json shot = json::parse(result.out);
    json dump = json::parse(ReadAll(dir.File("ui.json")));
    // file_size throws when the file does not exist, so a missing picture fails the test as an
    // empty one does.
    CHECK(std::filesystem::file_size(dir.File("shot.png")) > 0);
    CHECK(dump["time"] == shot["time"]);
    CHECK(dump["frame"] == shot["frames"]);
    CHECK(dump["screen"] == json::parse(R"({"w":270,"h":480})"));
}

TEST_CASE("a UI dump that cannot be written in full is reported in one line and the run exits 6") {
    TempDir dir;
    // On Linux /dev/full opens normally and refuses the data with "no space left", so the failure
    // shows up only on writing or flushing, not on opening.
    auto result = RunProcess(STILT_RUNNER_EXE, {"--headless", "--data-dir", dir.File("data"), "--ui-dump",
                                                "/dev/full", "--at", "0.5"});
    CHECK(result.exitCode == 6);
    CHECK(testing::Lines(result.err) == 1);
    CHECK(result.err.find("the UI dump could not be written") != std::string::npos);
}
