/*
 * Checks the headless backend together with the global Screen, Application and Haptics state it
 * feeds. Initialize takes a configuration, writes the screen and application facts and makes the
 * platform current; the static calls then reach it through that current pointer. Other cases work
 * on Screen and Application alone, without a backend. Environment variables and folders are
 * changed through scoped helpers, so a case leaves the process as it found it.
 */
#include <doctest/doctest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "PlatformFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/platform/headless/HeadlessPlatform.h"

using namespace engine;
using platformtest::PlatformFixture;
using platformtest::ScopedEnv;
using platformtest::TempFolder;
namespace fs = std::filesystem;

TEST_CASE_FIXTURE(PlatformFixture, "headless start-up writes the screen and application facts") {
    struct Case {
        int width, height;
        ScreenOrientation orientation;
    };
    // The square 720x720 window marks the boundary: equal sides count as portrait, and landscape
    // needs a width greater than the height.
    for (Case c : {Case{540, 960, ScreenOrientation::Portrait}, Case{720, 720, ScreenOrientation::Portrait},
                   Case{960, 540, ScreenOrientation::LandscapeLeft}}) {
        CAPTURE(c.width);
        CAPTURE(c.height);
        HeadlessPlatform platform;
        // Leftovers planted before start-up. Initialize has to replace them with the whole window
        // and the default density, or facts from an earlier backend would survive.
        Screen::SetSafeArea({10, 20, 30, 40});
        Screen::SetDpi(401);
        REQUIRE(
            platform.Initialize({.windowWidth = c.width, .windowHeight = c.height, .targetFrameRate = 30}));
        CHECK(Platform::Current() == &platform);
        CHECK(Screen::width() == c.width);
        CHECK(Screen::height() == c.height);
        CHECK(Screen::safeArea() == Rect{0, 0, float(c.width), float(c.height)});
        CHECK(Screen::dpi() == Screen::DefaultDpi);
        CHECK(Screen::orientation() == c.orientation);
        CHECK(Application::platform() == RuntimePlatform::Headless);
        CHECK_FALSE(Application::isMobilePlatform());
        CHECK(Application::targetFrameRate() == 30);
        platform.Shutdown();
        CHECK(Platform::Current() == nullptr);
    }
}

TEST_CASE_FIXTURE(PlatformFixture, "the default configuration is a 540x960 portrait phone at 60 frames") {
    HeadlessPlatform platform;
    REQUIRE(platform.Initialize({}));
    CHECK(Screen::width() == 540);
    CHECK(Screen::height() == 960);
    CHECK(Application::targetFrameRate() == 60);
    CHECK(platform.FixedFrameSeconds() == doctest::Approx(1.0 / 60.0));
}

TEST_CASE_FIXTURE(PlatformFixture,
                  "a configuration headless cannot run is refused and nothing becomes current") {
    LogCapture log;
    // Each entry breaks one field and leaves the rest at defaults. NaN needs its own entry because
    // it compares false with everything, so a plain "not above zero" test written as <= 0 would
    // let it through.
    for (PlatformConfig config :
         {PlatformConfig{.windowWidth = 0}, PlatformConfig{.windowHeight = -5},
          PlatformConfig{.fixedFrameSeconds = 0}, PlatformConfig{.fixedFrameSeconds = std::nan("")}}) {
        HeadlessPlatform platform;
        CHECK_FALSE(platform.Initialize(config));
        CHECK(Platform::Current() == nullptr);
    }
    // One error for each of the four refused configurations.
    CHECK(log.Count(LogLevel::Error) == 4);
}

TEST_CASE_FIXTURE(PlatformFixture, "a destroyed backend is no longer current") {
    {
        // Leaves the scope without a Shutdown call, so the destructor itself has to clear the
        // current pointer, or it would dangle.
        HeadlessPlatform platform;
        REQUIRE(platform.Initialize({}));
    }
    CHECK(Platform::Current() == nullptr);
    // With no backend, playing a haptic must be harmless and opening an address must report false.
    Haptics::Play(HapticKind::Success);
    CHECK_FALSE(Application::OpenURL("https://example.com"));
}

TEST_CASE_FIXTURE(PlatformFixture,
                  "the data directory is the override, else under XDG_DATA_HOME, else under HOME") {
    TempFolder temp;
    std::string home = (temp.path / "home").string();
    std::string xdg = (temp.path / "xdg").string();
    struct Case {
        std::string override;
        std::optional<std::string> xdgDataHome;
        fs::path expected;
    };
    // An empty override means none is given, and nullopt removes XDG_DATA_HOME for that row. The
    // first row sets both the override and the variable to show that the override wins.
    const Case cases[] = {
        {(temp.path / "given" / "deep").string(), xdg, temp.path / "given" / "deep"},
        {"", xdg, temp.path / "xdg" / "StiltRunner"},
        {"", std::nullopt, temp.path / "home" / ".local" / "share" / "StiltRunner"},
        // Relative base directories are ignored, as the base directory rules ask.
        {"", std::string("relative/data"), temp.path / "home" / ".local" / "share" / "StiltRunner"},
    };
    // HOME holds for the whole case while XDG_DATA_HOME changes with each row. Both get their
    // earlier values back when their guards go out of scope.
    ScopedEnv homeVariable("HOME", home);
    for (const Case& c : cases) {
        CAPTURE(c.expected);
        ScopedEnv xdgVariable("XDG_DATA_HOME", c.xdgDataHome);
        HeadlessPlatform platform;
        REQUIRE(platform.Initialize({.dataDirectory = c.override}));
        // Created on demand, not at start-up.
        CHECK_FALSE(fs::exists(c.expected));
        // This call is what creates the folder, including missing parents such as "given" above
        // "deep".
        CHECK(fs::path(platform.DataDirectory()) == c.expected);
        CHECK(fs::is_directory(c.expected));
        // The last two rows expect the same path, so without the removal the second of them would
        // fail the check that the folder does not exist yet.
        fs::remove_all(c.expected);
    }
}

TEST_CASE_FIXTURE(PlatformFixture, "a data directory that cannot be created is reported once") {
    TempFolder temp;
    // A regular file stands where a parent folder is needed, so creating anything below it fails.
    // The temporary stream closes at the end of the statement.
    std::ofstream(temp.path / "file") << "x";
    HeadlessPlatform platform;
    // Still succeeds, because the folder is not touched before DataDirectory is called.
    REQUIRE(platform.Initialize({.dataDirectory = (temp.path / "file" / "data").string()}));
    LogCapture log;
    // The capture starts after Initialize and both calls fail to create the folder, yet one error
    // is expected: the report is not repeated.
    platform.DataDirectory();
    platform.DataDirectory();
    CHECK(log.Count(LogLevel::Error) == 1);
    CHECK(log.Contains("[HeadlessPlatform] cannot create the data directory"));
}

TEST_CASE_FIXTURE(PlatformFixture, "haptics reach the backend by kind and None plays nothing") {
    HeadlessPlatform platform;
    REQUIRE(platform.Initialize({}));
    Haptics::Play(HapticKind::LightImpact);
    Haptics::Play(HapticKind::LightImpact);
    Haptics::Play(HapticKind::Success);
    Haptics::Play(HapticKind::None);
    // Two light impacts and one success make 3 in total; None is counted neither by kind nor in
    // the total.
    CHECK(platform.VibrationCount(HapticKind::LightImpact) == 2);
    CHECK(platform.VibrationCount(HapticKind::Success) == 1);
    CHECK(platform.VibrationCount(HapticKind::None) == 0);
    CHECK(platform.VibrationCount() == 3);
    // The game's vibration values convert with a cast, out-of-range ones are ignored.
    Haptics::Play(static_cast<HapticKind>(6));
    // The cast of 6 above lands on HeavyImpact and lifts the total from 3 to 4, while 42 names no
    // kind and leaves it there.
    Haptics::Play(static_cast<HapticKind>(42));
    CHECK(platform.VibrationCount(HapticKind::HeavyImpact) == 1);
    CHECK(platform.VibrationCount() == 4);
}

TEST_CASE_FIXTURE(PlatformFixture, "headless records the addresses it accepts and launches nothing") {
    HeadlessPlatform platform;
    REQUIRE(platform.Initialize({}));
    CHECK(platform.lastOpenedAddress().empty());
    CHECK(Application::OpenURL("market://details?id=" + Application::identifier()));
    CHECK(platform.lastOpenedAddress() == "market://details?id=com.stiltrunner.game");

    LogCapture log;
    // This address carries a line break and the next one a script scheme. One goes through
    // Application and the other straight to the backend, so both routes must refuse and warn.
    CHECK_FALSE(Application::OpenURL("https://example.com/\n; rm -rf ~"));
    CHECK_FALSE(platform.OpenAddress("javascript:alert(1)"));
    // A refused address must not replace the last accepted one.
    CHECK(platform.lastOpenedAddress() == "market://details?id=com.stiltrunner.game");
    CHECK(log.Count(LogLevel::Warning) == 2);
    CHECK(log.Contains("[HeadlessPlatform] refused to open an address"));
}

TEST_CASE_FIXTURE(PlatformFixture, "the application facts the game reads") {
    CHECK(Application::productName() == "Stilt Runner");
    CHECK(Application::identifier() == "com.stiltrunner.game");
    CHECK_FALSE(Application::isEditor());
    CHECK_FALSE(Application::version().empty());
    CHECK(Application::internetReachability() == NetworkReachability::ReachableViaLocalAreaNetwork);
    // Zero is no usable rate and selects the default instead.
    Application::SetTargetFrameRate(0);
    CHECK(Application::targetFrameRate() == Application::DefaultTargetFrameRate);
    for (RuntimePlatform p : {RuntimePlatform::Android, RuntimePlatform::IOS}) {
        Application::SetPlatform(p);
        CHECK(Application::isMobilePlatform());
    }
    Application::SetPlatform(RuntimePlatform::Headless);
}

TEST_CASE_FIXTURE(PlatformFixture, "the safe area follows the screen until a backend reports a smaller one") {
    Screen::SetSize(600, 1000);
    CHECK(Screen::safeArea() == Rect{0, 0, 600, 1000});
    Screen::SetSafeArea({0, 40, 600, 900});
    // The screen grows from 1000 to 1100, but the reported area stays as it was given. Only
    // ClearSafeArea makes it follow the full screen again.
    Screen::SetSize(600, 1100);
    CHECK(Screen::safeArea() == Rect{0, 40, 600, 900});
    Screen::ClearSafeArea();
    CHECK(Screen::safeArea() == Rect{0, 0, 600, 1100});
    // Sizes below one are raised to 1, so width and height stay positive for code that divides by
    // them.
    Screen::SetSize(0, -3);
    CHECK(Screen::width() == 1);
    CHECK(Screen::height() == 1);
    Screen::SetDpi(-1);
    CHECK(Screen::dpi() == Screen::DefaultDpi);
}

TEST_CASE_FIXTURE(PlatformFixture, "a simulated notch narrows the safe area whatever the backend reports, "
                                   "through resizes, until a reset") {
    Screen::SetSize(600, 1000);
    Screen::SetSimulatedInsets(10, 80, 20, 30); // left, top, right, bottom
    // The origin is at the bottom, so the bottom inset of 30 becomes y. Width is 600 - 10 - 20 =
    // 570 and height is 1000 - 80 - 30 = 890.
    CHECK(Screen::safeArea() == Rect{10, 30, 570, 890});
    // A backend writing its whole-window area on a resize keeps the notch.
    Screen::SetSize(700, 1200);
    Screen::SetSafeArea({0, 0, 700, 1200});
    CHECK(Screen::safeArea() == Rect{10, 30, 670, 1090});
    // A reported area already narrower on one edge keeps that edge.
    Screen::SetSafeArea({0, 50, 700, 1100});
    // The reported area spans y from 50 to 1150 and the insets allow 30 to 1120. The overlap runs
    // from 50 to 1120, which is 1070 high.
    CHECK(Screen::safeArea() == Rect{10, 50, 670, 1070});
    // Insets that cross leave nothing, never a negative size.
    Screen::SetSimulatedInsets(400, 0, 400, -5);
    // The left edge moves to 400 and the right edge to 700 - 400 = 300, so they cross and the
    // width stops at 0. The bottom stays at the reported 50 despite the inset of -5.
    CHECK(Screen::safeArea().width == 0);
    CHECK(Screen::safeArea().yMin() == 50);
    Screen::Reset();
    // Reset drops the simulated insets along with the reported area; otherwise the notch would
    // leak into later tests.
    CHECK(Screen::safeArea() == Rect{0, 0, Screen::DefaultWidth, Screen::DefaultHeight});
}
