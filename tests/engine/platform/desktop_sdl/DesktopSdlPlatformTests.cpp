/*
 * Drives DesktopSdlPlatform through real SDL with the offscreen video driver. Most input tests
 * build SDL events by hand, push them into SDL's queue, let PollEvents translate them and start an
 * input frame, then read the result from Input, Application or Screen. Other tests open their own
 * platform to check start-up, failed start-up, the data directory and frame pacing. Input, the
 * journal, the opener command and Platform::Current are shared by the whole process, so a test
 * must reset or restore what it touches.
 */
#include <doctest/doctest.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../PlatformFixture.h"
#include "KeepLibrariesLoaded.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/ExternalOpener.h"
#include "engine/platform/Screen.h"
#include "engine/platform/desktop_sdl/DesktopSdlPlatform.h"

using namespace engine;
using platformtest::PlatformFixture;
using platformtest::ScopedEnv;
using platformtest::TempFolder;
namespace fs = std::filesystem;

namespace {

// Notifications in order of arrival. It is global so that a probe component can write to it and
// the test can read it, and SdlFixture empties it before each of its tests.
std::vector<std::string> journal;

class NotificationProbe : public Behaviour {
public:
    void OnApplicationPause(bool paused) override { journal.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { journal.push_back(focused ? "focus" : "unfocus"); }
};

// Opens the platform for a test. KeepLibrariesLoaded follows a successful start alone; on failure
// the caller still has LastError() to print.
bool Open(DesktopSdlPlatform& platform, const PlatformConfig& config) {
    bool opened = platform.Initialize(config);
    if (opened) platformtest::KeepLibrariesLoaded();
    return opened;
}

// The offscreen driver renders without a display, so these tests can run on a machine that has
// none. Other options keep their defaults.
DesktopSdlPlatform::Options Offscreen() {
    DesktopSdlPlatform::Options options;
    options.videoDriver = "offscreen";
    return options;
}

// An offscreen window of the default 540x960, data kept in a folder of its own.
struct SdlFixture : PlatformFixture {
    // Declared before the platform and so destroyed after it: the platform is gone before its data
    // folder is.
    TempFolder data;
    DesktopSdlPlatform platform{Offscreen()};

    SdlFixture() {
        // Journal and input are global, so what an earlier test left would otherwise show up in
        // the first frame here.
        journal.clear();
        Input::Reset();
        PlatformConfig config;
        config.dataDirectory = (data.path / "data").string();
        REQUIRE_MESSAGE(Open(platform, config), platform.LastError());
    }
    ~SdlFixture() { Input::Reset(); }

    // Delivers the events and turns them into this frame's input.
    void Deliver(std::vector<SDL_Event> events) {
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on error, so anything but 1 would make the test meaningless.
        for (SDL_Event& e : events)
            REQUIRE(SDL_PushEvent(&e) == 1);
        // The order matters: BeginFrame can only publish what PollEvents has already collected.
        // Events passed in one call share one frame; a second call starts the next.
        platform.PollEvents();
        Input::BeginFrame();
    }

    // Motion and button events use different members of the SDL_Event union, so the type decides
    // which one is filled; button is ignored for motion. The window id is needed because events
    // for another window are dropped.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) const {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = platform.windowId();
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = platform.windowId();
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Finger coordinates are fractions of the window from 0 to 1, with y down. Touch id 1 marks a
    // real touch device, unlike SDL_MOUSE_TOUCHID, which SDL gives to touches made from the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Carries no size or position: data1 and data2 stay zero, so the platform has to ask the
    // window itself.
    SDL_Event Window(Uint8 what) const {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = platform.windowId();
        e.window.event = what;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
};

// Down and up describe this frame's changes, held the state at its end. A press and release inside
// one frame therefore gives down and up both true with held false.
void CheckPointer(bool down, bool held, bool up, Vector2 position) {
    CHECK(Input::GetPointerDown() == down);
    CHECK(Input::GetPointer() == held);
    CHECK(Input::GetPointerUp() == up);
    CHECK(Input::PointerPosition().x == doctest::Approx(position.x));
    CHECK(Input::PointerPosition().y == doctest::Approx(position.y));
}

} // namespace

TEST_CASE_FIXTURE(PlatformFixture, "an offscreen window gets an ES 3 context and writes the screen facts") {
    struct Case {
        int width, height;
        ScreenOrientation orientation;
    };
    // The orientation follows from the shape: taller than wide is Portrait, wider than tall is
    // LandscapeLeft.
    for (Case c :
         {Case{540, 960, ScreenOrientation::Portrait}, Case{800, 600, ScreenOrientation::LandscapeLeft}}) {
        CAPTURE(c.width);
        TempFolder data;
        DesktopSdlPlatform platform(Offscreen());
        REQUIRE_MESSAGE(Open(platform, {.windowWidth = c.width,
                                        .windowHeight = c.height,
                                        .dataDirectory = data.path.string(),
                                        .targetFrameRate = 30}),
                        platform.LastError());
        CHECK(platform.LastError().empty());
        CHECK(Platform::Current() == &platform);
        CHECK(platform.videoDriver() == "offscreen");
        CHECK(platform.drawableWidth() == c.width);
        CHECK(platform.drawableHeight() == c.height);
        CHECK(Screen::width() == c.width);
        CHECK(Screen::height() == c.height);
        CHECK(Screen::safeArea() == Rect{0, 0, float(c.width), float(c.height)});
        CHECK(Screen::orientation() == c.orientation);
        CHECK(Application::platform() == RuntimePlatform::Desktop);
        CHECK(Application::targetFrameRate() == 30);
        CHECK(DesktopSdlPlatform::GetProcAddress("glClear") != nullptr);
        // A frame presents and the clock runs.
        double before = platform.Now();
        platform.BeginFrame();
        platform.EndFrame();
        CHECK(platform.Now() > before);
        // Shut down by hand and not by the destructor, so that the checks below can see what is
        // left: no current platform, no GL functions and no SDL video system.
        platform.Shutdown();
        CHECK(Platform::Current() == nullptr);
        CHECK(DesktopSdlPlatform::GetProcAddress("glClear") == nullptr);
        CHECK(SDL_WasInit(SDL_INIT_VIDEO) == 0);
    }
}

TEST_CASE_FIXTURE(PlatformFixture,
                  "without a GL context start-up fails with one line and leaves nothing open") {
    struct Case {
        const char* driver;
        int width;
        const char* reason;
    };
    // Each case stops at a different stage: the dummy driver starts but cannot give a GL window,
    // the unknown driver does not start at all, and a zero width is refused even with a driver
    // that works.
    for (Case c :
         {Case{"dummy", 540, "cannot open an OpenGL ES 3.0 window with the 'dummy' video driver"},
          Case{"no-such-driver", 540, "cannot start the video system with the 'no-such-driver' driver"},
          Case{"offscreen", 0, "the window size must be positive"}}) {
        CAPTURE(c.driver);
        LogCapture log;
        DesktopSdlPlatform::Options options;
        options.videoDriver = c.driver;
        DesktopSdlPlatform platform(options);
        CHECK_FALSE(platform.Initialize({.windowWidth = c.width}));
        // find() == 0 means the message begins with the reason; text may follow it, but no second
        // line.
        CHECK(platform.LastError().find(c.reason) == 0);
        CHECK(platform.LastError().find('\n') == std::string::npos);
        // The reason is the caller's to print, once: the platform does not log it as well.
        CHECK(log.Count(LogLevel::Error) == 0);
        CHECK(Platform::Current() == nullptr);
        CHECK(SDL_WasInit(SDL_INIT_VIDEO) == 0);
        // Nothing runs on a backend that did not start.
        platform.PollEvents();
        platform.EndFrame();
        CHECK(platform.nativeWindow() == nullptr);
    }
    // The process is not left unable to open a window afterwards.
    DesktopSdlPlatform platform(Offscreen());
    // Opening here, after three failures in the same process, shows that no driver choice or
    // half-open state was left behind.
    CHECK_MESSAGE(Open(platform, {}), platform.LastError());
}

TEST_CASE_FIXTURE(SdlFixture, "mouse and touch events become the primary pointer in pixels with y up") {
    SUBCASE("left button: press, drag, release") {
        // SDL counts y down from the top and the pointer counts it up from the bottom row, so in a
        // window 960 high y becomes 959 - y: 20 gives 939.
        Deliver({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)});
        CheckPointer(true, true, false, {10, 939});
        Deliver({Mouse(SDL_MOUSEMOTION, 30, 40)});
        CheckPointer(false, true, false, {30, 919});
        // The delta is in the flipped direction too: 919 - 939 = -20 for a drag down the screen.
        CHECK(Input::PointerDelta().y == doctest::Approx(-20));
        Deliver({Mouse(SDL_MOUSEBUTTONUP, 35, 959)});
        CheckPointer(false, false, true, {35, 0});
    }
    SUBCASE("a quick click between two frames is both a press and a release") {
        Deliver({Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), Mouse(SDL_MOUSEBUTTONUP, 0, 0)});
        CheckPointer(true, false, true, {0, 959});
    }
    SUBCASE("first finger: press, move, release; later fingers are ignored") {
        // Fractions scale to the last pixel, not to the size: x is 0.5 * 539 = 269.5 and y is (1 -
        // 0.25) * 959 = 719.25.
        Deliver({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)});
        CheckPointer(true, true, false, {269.5f, 719.25f});
        // Finger 7 still holds the pointer, so a second finger's down, move and up must neither
        // shift it nor release it.
        Deliver({Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f),
                 Finger(SDL_FINGERUP, 8, 0.1f, 0.1f)});
        CheckPointer(false, true, false, {269.5f, 719.25f});
        Deliver({Finger(SDL_FINGERMOTION, 7, 1.0f, 0.0f)});
        CheckPointer(false, true, false, {539, 959});
        // The release also carries a position: the bottom left corner in SDL's terms, (0, 1), is
        // the pointer's origin.
        Deliver({Finger(SDL_FINGERUP, 7, 0.0f, 1.0f)});
        CheckPointer(false, false, true, {0, 0});
    }
    SUBCASE("a finger down while the mouse holds the pointer does not take it over") {
        // The finger's release must not end the mouse's press either; the pointer stays held at
        // 959 - 100 = 859.
        Deliver({Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), Finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f),
                 Finger(SDL_FINGERUP, 1, 0.9f, 0.9f)});
        CheckPointer(true, true, false, {100, 859});
    }
    SUBCASE("events that are not the primary pointer change nothing") {
        // SDL can report one touch as a mouse event as well, and one mouse press as a touch.
        // Taking both would count a press twice, so each copy is recognised by its special id and
        // dropped.
        SDL_Event fromTouch = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
        fromTouch.button.which = SDL_TOUCH_MOUSEID;
        SDL_Event otherWindow = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
        otherWindow.button.windowID = platform.windowId() + 1;
        SDL_Event fromMouse = Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
        fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
        // The motion comes while nothing is pressed, so the position stays at the (0, 0) of the
        // reset. The left release at the end has no press before it and gives no up.
        Deliver({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEMOTION, 50, 50),
                 fromTouch, otherWindow, fromMouse, Mouse(SDL_MOUSEBUTTONUP, 5, 5)});
        CheckPointer(false, false, false, {0, 0});
    }
}

TEST_CASE_FIXTURE(SdlFixture, "Escape and the back key press back once, other keys and key repeats do not") {
    struct Case {
        SDL_Keycode key;
        Uint8 repeat;
        bool back;
    };
    for (Case c : {Case{SDLK_ESCAPE, 0, true}, Case{SDLK_AC_BACK, 0, true}, Case{SDLK_ESCAPE, 1, false},
                   Case{SDLK_SPACE, 0, false}}) {
        CAPTURE(c.key);
        Deliver({Key(c.key, c.repeat)});
        CHECK(Input::GetBackDown() == c.back);
        // An empty delivery just starts another frame: back must be true for one frame, not until
        // the key is let go.
        Deliver({});
        CHECK_FALSE(Input::GetBackDown());
    }
}

TEST_CASE_FIXTURE(SdlFixture, "losing focus or minimising pauses, coming back resumes in the reverse order") {
    GameObject::Create("probe")->AddComponent<NotificationProbe>();
    std::vector<bool> listened;
    Application::AddPauseListener([&](bool paused) { listened.push_back(paused); });

    Deliver({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    CHECK(journal == std::vector<std::string>{"unfocus", "pause"});
    CHECK(Application::isPaused());
    CHECK_FALSE(Application::isFocused());
    Deliver({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    CHECK(journal == std::vector<std::string>{"unfocus", "pause", "resume", "focus"});
    CHECK(listened == std::vector<bool>{true, false});

    // Minimised while focused pauses; restoring resumes. Hidden counts the same.
    journal.clear();
    for (Uint8 away : {Uint8(SDL_WINDOWEVENT_MINIMIZED), Uint8(SDL_WINDOWEVENT_HIDDEN)}) {
        // Pairs each way of leaving with the event that undoes it, as a minimised window is
        // restored and a hidden one is shown.
        Uint8 back = away == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_SHOWN;
        Deliver({Window(away)});
        CHECK(Application::isPaused());
        Deliver({Window(back)});
        CHECK_FALSE(Application::isPaused());
    }
    // No focus entries here, because the window never lost focus: pausing and focus are tracked
    // apart.
    CHECK(journal == std::vector<std::string>{"pause", "resume", "pause", "resume"});

    // Paused for two reasons, resumed only when both are gone.
    Deliver({Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_LOST),
             Window(SDL_WINDOWEVENT_RESTORED)});
    // The restore has cleared one reason, but focus is still lost, so the application stays
    // paused.
    CHECK(Application::isPaused());
    Deliver({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    CHECK_FALSE(Application::isPaused());
}

TEST_CASE_FIXTURE(SdlFixture, "a pointer held when the window loses focus is released") {
    Deliver({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)});
    // Both events fall in one frame. The motion is applied before the release, which is therefore
    // reported at the new place, y = 959 - 60 = 899, and not where the press began.
    Deliver({Mouse(SDL_MOUSEMOTION, 40, 60), Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    CheckPointer(false, false, true, {40, 899});
    // The release that comes after focus returns belongs to no press.
    Deliver({Window(SDL_WINDOWEVENT_FOCUS_GAINED), Mouse(SDL_MOUSEBUTTONUP, 40, 60)});
    CheckPointer(false, false, false, {40, 899});
}

TEST_CASE_FIXTURE(SdlFixture, "closing the window or quitting asks the loop to stop") {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (SDL_Event e : {Window(SDL_WINDOWEVENT_CLOSE), quit}) {
        CAPTURE(e.type);
        PlatformConfig config;
        config.dataDirectory = data.path.string();
        // The fixture's platform is already open, so this starts it again. On the second pass it
        // also has to clear the quit request left by the first, or the next check fails.
        REQUIRE(Open(platform, config));
        CHECK_FALSE(platform.ShouldQuit());
        Deliver({e});
        CHECK(platform.ShouldQuit());
    }
}

TEST_CASE_FIXTURE(SdlFixture,
                  "a resize writes the new screen size and safe area and moves the pointer origin") {
    SDL_SetWindowSize(platform.nativeWindow(), 720, 1280);
    // The event holds no size, so the new numbers must come from the window resized above.
    Deliver({Window(SDL_WINDOWEVENT_SIZE_CHANGED)});
    CHECK(Screen::width() == 720);
    CHECK(Screen::height() == 1280);
    CHECK(Screen::safeArea() == Rect{0, 0, 720, 1280});
    Deliver({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)});
    // The flip uses the new height: 1279 - 20 = 1259. With the old height it would be 939.
    CheckPointer(true, true, false, {10, 1259});
}

TEST_CASE_FIXTURE(PlatformFixture, "the data directory is the configured one, else SDL's per-user folder") {
    TempFolder home;
    // SDL builds its per-user folder on Linux from XDG_DATA_HOME, so pointing it at a temporary
    // folder keeps the test out of the real home directory.
    ScopedEnv xdg("XDG_DATA_HOME", home.path.string());
    struct Case {
        std::string configured;
        fs::path expected;
    };
    // Neither level of "mine/deep" exists yet, so the platform has to create the whole path.
    for (const Case& c : {Case{(home.path / "mine" / "deep").string(), home.path / "mine" / "deep"},
                          Case{"", home.path / "StiltRunner" / "StiltRunner"}}) {
        CAPTURE(c.configured);
        DesktopSdlPlatform platform(Offscreen());
        PlatformConfig config;
        config.dataDirectory = c.configured;
        REQUIRE_MESSAGE(Open(platform, config), platform.LastError());
        // Path comparison treats a trailing separator as a difference, so the slash SDL puts at
        // the end of its folder must not remain.
        CHECK(fs::path(platform.DataDirectory()) == c.expected);
        CHECK(fs::is_directory(c.expected));
    }
}

TEST_CASE_FIXTURE(SdlFixture,
                  "every haptic is one debug line with its pattern, addresses go through the opener") {
    LogCapture log;
    for (HapticKind kind :
         {HapticKind::Success, HapticKind::Success, HapticKind::HeavyImpact, HapticKind::None})
        platform.Vibrate(kind);
    // Four calls give three lines: the repeated Success is logged again, while None logs nothing.
    CHECK(log.Count(LogLevel::Info) == 3);
    CHECK(log.Count(LogLevel::Warning) == 0);
    CHECK(log.Contains(LogLevel::Info, "[DesktopSdlPlatform] haptic Success (15,60,30 ms)"));
    CHECK(log.Contains(LogLevel::Info, "[DesktopSdlPlatform] haptic HeavyImpact (40 ms)"));

    // The opener makes a folder path out of the address it was given.
    std::vector<std::string> saved = ExternalOpener::Command();
    TempFolder folder;
    // This command is process-wide, so the previous one is kept above and put back once the child
    // has finished.
    ExternalOpener::SetCommand({"env", "-C", folder.path.string(), "mkdir", "-p", "--"});
    CHECK_FALSE(platform.OpenAddress("javascript:alert(1)"));
    CHECK(Application::OpenURL("https://example.com/store"));
    ExternalOpener::WaitForAll();
    ExternalOpener::SetCommand(saved);
    CHECK(fs::is_directory(folder.path / "https:" / "example.com" / "store"));
}

TEST_CASE_FIXTURE(PlatformFixture, "without vsync the frames are paced at the target frame rate") {
    DesktopSdlPlatform::Options options = Offscreen();
    options.vsync = false;
    DesktopSdlPlatform platform(options);
    TempFolder data;
    REQUIRE_MESSAGE(Open(platform, {.dataDirectory = data.path.string(), .targetFrameRate = 20}),
                    platform.LastError());
    CHECK_FALSE(platform.vsyncActive());
    // The first frame only starts the schedule and does not sleep, so the measurement begins after
    // it. The four that follow take 4 / 20 = 0.2 s.
    platform.EndFrame();
    double start = platform.Now();
    for (int i = 0; i < 4; ++i)
        platform.EndFrame();
    // Four frames at 20 a second cannot be over sooner than 0.2 s (less a millisecond a frame of
    // rounding); no upper bound, a loaded machine may be slower.
    CHECK(platform.Now() - start >= 0.2 - 0.004);
}
