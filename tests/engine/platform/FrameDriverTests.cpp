/*
 * Drives the frame loop through two backends and checks frame timing, quit handling, hooks and
 * pause delivery. Most cases use a headless platform whose clock moves by a fixed frame time,
 * while the measuring case writes the clock by hand between steps. The usual order is to
 * initialize the platform, build a FrameDriver on it, queue device events or set hooks, then call
 * Step and look at Time, Application and the shared journal. World and application state is
 * global, so the fixtures reset it before and after a case.
 */
#include <doctest/doctest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/headless/HeadlessPlatform.h"

using namespace engine;
using platformtest::PlatformFixture;

namespace {

// Shared by AppProbe and the pause listeners, so one list shows the order between the two kinds of
// receiver.
std::vector<std::string> journal;

// Hears the application notifications and can quit from its Update.
class AppProbe : public Behaviour {
public:
    void Update() override {
        ++updates;
        // Compares after the increment: with quitAtUpdate at 2 the quit comes from inside the
        // second update. The default of -1 never matches, because the count is already 1 at the
        // first comparison.
        if (quitAtUpdate == updates) Application::Quit();
    }
    void OnApplicationPause(bool paused) override {
        journal.push_back(paused ? "behaviour paused" : "behaviour resumed");
    }
    void OnApplicationFocus(bool focused) override {
        journal.push_back(focused ? "behaviour focused" : "behaviour unfocused");
    }
    int updates = 0;
    int quitAtUpdate = -1;
};

// A backend with a hand-driven clock, for the frame-time measurement and the once-only warning.
class ManualPlatform : public Platform {
public:
    bool Initialize(const PlatformConfig&) override {
        // Haptics and Application reach a backend through the current one, so it has to register
        // here and be released in Shutdown before the local object goes away.
        MakeCurrent(this);
        return true;
    }
    void Shutdown() override { ReleaseCurrent(); }
    void PollEvents() override {}
    void BeginFrame() override {}
    void EndFrame() override {}
    const std::string& DataDirectory() override { return directory; }
    // Time stands still until a test writes clock, which makes the measured differences exact
    // inputs.
    double Now() const override { return clock; }
    void Vibrate(HapticKind) override { WarnOnce("ManualPlatform", "Vibration"); }
    bool OpenAddress(std::string_view) override { return false; }
    RuntimePlatform kind() const override { return RuntimePlatform::Desktop; }
    double clock = 0;
    std::string directory;
};

// The base constructor clears the global state before the platform member exists, and on the way
// out the platform is destroyed before the base clears again.
struct DriverFixture : PlatformFixture {
    HeadlessPlatform platform;
    DriverFixture() { journal.clear(); }
    AppProbe* Probe() { return GameObject::Create("probe")->AddComponent<AppProbe>(); }
};

} // namespace

TEST_CASE_FIXTURE(DriverFixture,
                  "each step runs one frame of the fixed frame time and advances the clock by it") {
    for (double frame : {1.0 / 60.0, 1.0 / 30.0, 0.25}) {
        CAPTURE(frame);
        // Brings the frame count and times back to zero so that each pass can expect exactly 3
        // frames. The platform object is reused, so the Now() check also needs Initialize to
        // restart its clock.
        Runtime::Reset();
        REQUIRE(platform.Initialize({.fixedFrameSeconds = frame}));
        FrameDriver driver(platform);
        for (int i = 0; i < 3; ++i)
            REQUIRE(driver.Step());
        CHECK(Time::frameCount == 3);
        // Compared exactly, since the fixed frame time should be handed on unchanged. The totals
        // below are sums of three doubles and may differ by rounding, hence Approx.
        CHECK(driver.lastDeltaSeconds() == frame);
        CHECK(Time::unscaledDeltaTime == static_cast<float>(frame));
        CHECK(Time::unscaledTimeAsDouble == doctest::Approx(3 * frame));
        CHECK(platform.Now() == doctest::Approx(3 * frame));
    }
}

TEST_CASE_FIXTURE(DriverFixture, "after a quit request no frame runs") {
    REQUIRE(platform.Initialize({}));
    FrameDriver driver(platform);
    REQUIRE(driver.Step());
    // doctest runs the whole case again for each subcase, so every way of quitting starts from a
    // fresh fixture with one frame already run.
    SUBCASE("asked directly") {
        platform.RequestQuit();
    }
    SUBCASE("reported by the device at the next poll") {
        platform.QueueQuit();
    }
    SUBCASE("asked by the game through Application") {
        Application::Quit();
    }
    // Asked twice to show that the quit lasts: a second Step must not start a frame either, and
    // the count stays at 1.
    CHECK_FALSE(driver.Step());
    CHECK_FALSE(driver.Step());
    CHECK(Time::frameCount == 1);
}

TEST_CASE_FIXTURE(DriverFixture, "a quit asked during a frame ends that very step") {
    REQUIRE(platform.Initialize({}));
    AppProbe* probe = Probe();
    // Step one returns true and makes steps 1. Step two runs its frame to the end, so updates and
    // frameCount reach 2, but it returns false and the loop body is skipped.
    probe->quitAtUpdate = 2;
    FrameDriver driver(platform);
    int steps = 0;
    while (driver.Step())
        ++steps;
    CHECK(steps == 1);
    CHECK(probe->updates == 2);
    CHECK(Time::frameCount == 2);
}

TEST_CASE_FIXTURE(DriverFixture, "the frame hooks run around the frame and a failing hook does not stop it") {
    REQUIRE(platform.Initialize({.fixedFrameSeconds = 0.05}));
    FrameDriver driver(platform);
    std::vector<std::string> seen;
    // The hook records before it throws, so the journal proves it ran. It sees frame count 0 and
    // the coming delta, which std::to_string prints with six decimals; the after hook already sees
    // 1.
    driver.SetBeforeFrame([&](double dt) {
        seen.push_back("before " + std::to_string(Time::frameCount) + " " + std::to_string(dt));
        throw std::runtime_error("script broke");
    });
    driver.SetAfterFrame([&] { seen.push_back("after " + std::to_string(Time::frameCount)); });
    LogCapture log;
    // Still true: the exception is turned into an error line and neither stops the frame nor skips
    // the after hook.
    CHECK(driver.Step());
    CHECK(seen == std::vector<std::string>{"before 0 0.050000", "after 1"});
    CHECK(log.Contains(LogLevel::Error, "[FrameDriver] the before-frame hook failed: script broke"));
}

TEST_CASE_FIXTURE(PlatformFixture,
                  "a measuring backend gets the time between frames, one target frame first") {
    ManualPlatform platform;
    platform.Initialize({});
    Application::SetTargetFrameRate(30);
    FrameDriver driver(platform);
    // There is no earlier reading to subtract from, so the first delta is 1/30 from the target
    // rate and the large start value of 100 has no effect.
    platform.clock = 100.0;
    driver.Step();
    CHECK(driver.lastDeltaSeconds() == doctest::Approx(1.0 / 30.0));
    platform.clock = 100.5;
    driver.Step();
    CHECK(driver.lastDeltaSeconds() == doctest::Approx(0.5));
    // A clock that steps back never runs time backwards.
    platform.clock = 99.0;
    // The delta is held at 0, yet 99.0 becomes the new base. That is why 99.25 then gives 0.25
    // instead of staying at 0 until the clock passes 100.5.
    driver.Step();
    CHECK(driver.lastDeltaSeconds() == 0);
    platform.clock = 99.25;
    driver.Step();
    CHECK(driver.lastDeltaSeconds() == doctest::Approx(0.25));
    CHECK(Time::unscaledTimeAsDouble == doctest::Approx(1.0 / 30.0 + 0.5 + 0.25));
    platform.Shutdown();
}

TEST_CASE_FIXTURE(PlatformFixture, "a feature a backend lacks warns once and carries on") {
    ManualPlatform platform;
    platform.Initialize({});
    LogCapture log;
    // Two different kinds on purpose: the warning is counted per missing feature, not per kind of
    // haptic.
    Haptics::Play(HapticKind::Success);
    Haptics::Play(HapticKind::Failure);
    CHECK(log.Count(LogLevel::Warning) == 1);
    CHECK(log.Contains("[ManualPlatform] Vibration is not available on this platform"));
    platform.Shutdown();
}

TEST_CASE_FIXTURE(DriverFixture,
                  "a pause from the device reaches behaviours first, then the pause listeners") {
    REQUIRE(platform.Initialize({}));
    Probe();
    Application::AddPauseListener(
        [](bool paused) { journal.push_back(paused ? "flush on pause" : "resume"); });
    FrameDriver driver(platform);

    // Queued events wait until the next Step polls them and are then delivered in queue order. The
    // second pause adds no journal entry.
    platform.QueuePause(true);
    platform.QueuePause(true); // a repeat of the current state is not news
    platform.QueueFocus(false);
    driver.Step();
    CHECK(Application::isPaused());
    CHECK_FALSE(Application::isFocused());
    CHECK(journal == std::vector<std::string>{"behaviour paused", "flush on pause", "behaviour unfocused"});

    journal.clear();
    // Queued the other way round from the first half, so the expected journal shows that focus and
    // pause have no fixed order of their own.
    platform.QueueFocus(true);
    platform.QueuePause(false);
    driver.Step();
    CHECK(journal == std::vector<std::string>{"behaviour focused", "behaviour resumed", "resume"});
}

TEST_CASE_FIXTURE(DriverFixture, "a failing pause listener is contained and removed listeners hear nothing") {
    // The sum tells the outcomes apart: 1 is right, 0 would mean the throwing listener stopped the
    // later ones, and 101 that the removed listener was still called.
    int heard = 0;
    Application::AddPauseListener([](bool) { throw std::runtime_error("disk full"); });
    int removed = Application::AddPauseListener([&](bool) { heard += 100; });
    Application::AddPauseListener([&](bool) { ++heard; });
    Application::RemovePauseListener(removed);
    LogCapture log;
    // Notifies directly, so no platform or driver has to be initialized for this case.
    Application::NotifyPause(true);
    CHECK(heard == 1);
    CHECK(log.Contains(LogLevel::Error, "[Application] a pause listener failed: disk full"));
}
