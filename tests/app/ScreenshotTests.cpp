// Screenshots of the game scene rendered offscreen, checked by colour regions with a tolerance:
// backends differ in a few edge pixels, never in what is where.
#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "RunProcess.h"
#include "ScreenshotImage.h"

namespace fs = std::filesystem;
using testing::Image;
using testing::Rgb;
using testing::RunProcess;

namespace {

// The look of the shipped scene: designer colours, as a player sees them.
constexpr Rgb Sky{140, 209, 255};
constexpr Rgb Floor{255, 255, 255};
constexpr Rgb Stack{255, 83, 184};
constexpr Rgb Coin{255, 235, 0};
constexpr Rgb Go{34, 197, 94};
constexpr Rgb Card{255, 255, 255};

struct Shot {
    int exitCode;
    nlohmann::json line;
    std::string path;
    std::string errors;
};

Shot Take(const fs::path& dir, const char* name, const char* at, bool autoplay,
          const std::string& script = {}, const std::string& language = {}) {
    std::string path = (dir / name).string();
    // The designer colours unchanged by the post-processing look, which has tests of its own.
    std::vector<std::string> args{"--screenshot", path,         "--at",       at,       "--window",
                                  "270x480",      "--data-dir", dir.string(), "--post", "none"};
    if (autoplay) args.push_back("--autoplay");
    if (!script.empty()) args.insert(args.end(), {"--script", script});
    if (!language.empty()) args.insert(args.end(), {"--language", language});
    auto result = RunProcess(STILT_RUNNER_EXE, args, {}, testing::DrawingChildEnvironment);
    Shot shot{result.exitCode, nullptr, path, result.err};
    if (result.exitCode == 0) shot.line = nlohmann::json::parse(result.out);
    return shot;
}

} // namespace

TEST_CASE("screenshots: the policy on a first start, then the home screen and play show the sky, the track, "
          "coins and "
          "the two stacks") {
    fs::path dir = fs::temp_directory_path() / ("stilt-shots-" + std::to_string(getpid()));
    fs::create_directories(dir);

    // A first start: the policy card over a darkened scene, nothing else.
    Shot policy = Take(dir, "policy.png", "1", false);
    REQUIRE(policy.exitCode == 0);
    Image policyImage(policy.path);
    REQUIRE(policyImage.pixels);
    CHECK(policyImage.Share(0, 0, 1, 0.1, Sky) < 0.05);
    CHECK(policyImage.Share(0.15, 0.25, 0.85, 0.45, Card) > 0.6);
    CHECK(policyImage.Share(0.25, 0.58, 0.75, 0.66, Go) > 0.6);

    const std::string accept = (dir / "accept.txt").string();
    {
        std::FILE* f = std::fopen(accept.c_str(), "w");
        REQUIRE(f);
        std::fputs("0.2 click AcceptButton\n", f);
        std::fclose(f);
    }
    Shot home = Take(dir, "home.png", "1", false, accept);
    REQUIRE(home.exitCode == 0);
    Image homeImage(home.path);
    REQUIRE(homeImage.pixels);
    CHECK(homeImage.width == 270);
    CHECK(homeImage.height == 480);
    CHECK(homeImage.Share(0, 0, 0.6, 0.09, Sky) > 0.8);       // sky above the horizon, left of the currency
    CHECK(homeImage.Share(0.1, 0.78, 0.9, 1, Floor) > 0.2);   // the track runs from the bottom up
    CHECK(homeImage.Share(0.25, 0.64, 0.75, 0.75, Go) > 0.6); // the play button
    CHECK(home.line["drawCalls"].get<int>() <= 60);

    // The built-in player presses play 0.6 s after the home screen shows: 3 s into the run.
    Shot play = Take(dir, "play.png", "3.6", true);
    REQUIRE(play.exitCode == 0);
    Image playImage(play.path);
    REQUIRE(playImage.pixels);
    CHECK(playImage.Share(0.8, 0, 1, 0.1, Sky) > 0.8);
    CHECK(playImage.Share(0.25, 0.64, 0.75, 0.75, Go) < 0.05); // the home screen has gone
    CHECK(playImage.Share(0.1, 0.75, 0.9, 1, Floor) > 0.3);
    // The two striped stacks stand in the middle of the screen, in front of the track.
    CHECK(playImage.Share(0.35, 0.45, 0.65, 0.7, Stack) > 0.05);
    CHECK(playImage.Share(0.35, 0.45, 0.65, 0.7, Floor) > 0.05);
    // Coins lie on the track.
    CHECK(playImage.Share(0.1, 0.3, 0.9, 0.8, Coin, 80) > 0.003);
    CHECK(play.line["drawCalls"].get<int>() <= 60);
    CHECK(play.line["time"].get<double>() == doctest::Approx(3.6));

    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST_CASE("screenshots: the policy's title is drawn in every script from the baked atlases, which load "
          "without an error") {
    fs::path dir = fs::temp_directory_path() / ("stilt-shots-text-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const char* language : {"English", "Russian", "Japanese", "Korean", "ChineseSimplified"}) {
        CAPTURE(language);
        Shot policy = Take(dir, "policy.png", "1", false, {}, language);
        REQUIRE(policy.exitCode == 0);
        CHECK(policy.errors.find("[GlyphAtlas]") == std::string::npos);
        Image image(policy.path);
        REQUIRE(image.pixels);
        // Ink of the title on the white card; the card's empty middle stays white.
        CHECK(image.Share(0.2, 0.23, 0.8, 0.28, Card) < 0.9);
        CHECK(image.Share(0.15, 0.42, 0.85, 0.52, Card) > 0.98);
        CHECK(policy.line["drawCalls"].get<int>() <= 60);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
