#include "engine/platform/desktop_sdl/DesktopSdlPlatform.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/ExternalOpener.h"
#include "engine/platform/HapticPattern.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UserDataPath.h"

namespace engine {
namespace {

constexpr const char* ClassName = "DesktopSdlPlatform";
constexpr const char* PrefOrganisation = "StiltRunner";
constexpr const char* PrefApplication = "StiltRunner";
constexpr unsigned GlVersion = 0x1F02;

// SDL's messages may carry line breaks; the reason is shown as one line.
std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

std::string SdlError() {
    const char* error = SDL_GetError();
    return error && *error ? error : "no reason given";
}

// "OpenGL ES 3.2 Mesa ..." -> 3; 0 when the string is not an ES version.
int EsMajorVersion(const char* version) {
    constexpr const char* Prefix = "OpenGL ES ";
    if (!version || std::strncmp(version, Prefix, std::strlen(Prefix)) != 0) return 0;
    int major = 0, minor = 0;
    return std::sscanf(version + std::strlen(Prefix), "%d.%d", &major, &minor) == 2 ? major : 0;
}

// SDL's drivers that need no display and show nothing.
bool IsWithoutDisplay(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

} // namespace

DesktopSdlPlatform::~DesktopSdlPlatform() {
    Release();
    ReleaseCurrent();
}

bool DesktopSdlPlatform::Fail(std::string reason) {
    Release();
    // The caller reports it (the app prints it as its one line); logging it too would say it twice.
    lastError = OneLine(std::move(reason));
    return false;
}

bool DesktopSdlPlatform::Initialize(const PlatformConfig& config) {
    Release();
    ReleaseCurrent();
    lastError.clear();
    if (config.windowWidth <= 0 || config.windowHeight <= 0) return Fail("the window size must be positive");

    if (!options.videoDriver.empty())
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str(), SDL_HINT_OVERRIDE);
    // The hint reads SDL_VIDEODRIVER when nothing set it: either way the user chose the driver.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool driverAsked = asked && *asked;
    // Touch stays touch: mouse events made from fingers would press the pointer twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string driver =
            options.videoDriver.empty() ? "" : " with the '" + options.videoDriver + "' driver";
        return Fail("cannot start the video system" + driver + ": " + SdlError());
    }
    videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    driverName = driver ? driver : "";
    // With no display SDL falls back to a driver that shows nothing, and a window run would play
    // on unseen and never end. Only a driver asked for may do that.
    if (!driverAsked && IsWithoutDisplay(driverName))
        return Fail("no display to open a window on (SDL found only its '" + driverName +
                    "' video driver); set SDL_VIDEODRIVER=offscreen to render without one");

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              config.windowWidth, config.windowHeight, flags);
    if (!window)
        return Fail("cannot open an OpenGL ES 3.0 window with the '" + driverName +
                    "' video driver: " + SdlError());
    windowIdentifier = SDL_GetWindowID(window);
    if (!CreateContext()) return false;

    // Typing is not input here; leaving it on would start the desktop's input method.
    SDL_StopTextInput();
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
        refreshSeconds = 1.0 / mode.refresh_rate;

    dataDirectoryOverride = config.dataDirectory;
    dataDirectory.clear();
    dataDirectoryResolved = dataDirectoryReady = dataDirectoryReported = false;
    quitRequested = false;
    owner = PointerOwner::None;
    minimised = hidden = background = false;
    focused = true;
    pacer.Reset();
    startCounter = SDL_GetPerformanceCounter();
    counterSeconds = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());

    UpdateScreen();
    Application::SetPlatform(RuntimePlatform::Desktop);
    Application::SetTargetFrameRate(config.targetFrameRate);
    MakeCurrent(this);
    Log::Info(ClassName, "window " + std::to_string(drawableW) + "x" + std::to_string(drawableH) + " on '" +
                             driverName + "', " + (vsyncOn ? "vsync" : "paced at the target frame rate"));
    return true;
}

bool DesktopSdlPlatform::CreateContext() {
    context = SDL_GL_CreateContext(window);
    if (!context) return Fail("cannot create an OpenGL ES 3.0 context: " + SdlError());
    if (SDL_GL_MakeCurrent(window, context) != 0)
        return Fail("cannot make the OpenGL ES context current: " + SdlError());
    // A driver may hand out an older context than asked for; the renderer needs 3.0.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* version = getString ? reinterpret_cast<const char*>(getString(GlVersion)) : nullptr;
    if (EsMajorVersion(version) < 3)
        return Fail(std::string("the GL context is '") + (version ? version : "unknown") +
                    "', not OpenGL ES 3.0 or later");

    vsyncOn = false;
    if (options.vsync) {
        // Adaptive first (late frames tear instead of waiting a whole refresh), plain otherwise.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
        vsyncOn = SDL_GL_GetSwapInterval() != 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return true;
}

void DesktopSdlPlatform::Release() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    windowIdentifier = 0;
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The last user of SDL lets go of all of it.
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
    videoStarted = false;
}

void DesktopSdlPlatform::Shutdown() {
    Release();
    ReleaseCurrent();
}

void DesktopSdlPlatform::UpdateScreen() {
    SDL_GetWindowSize(window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    Screen::SetSize(drawableW, drawableH);
    // A desktop window has no notch or rounded corners: all of it is safe.
    Screen::SetSafeArea({0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
    Screen::SetDpi(dpi);
}

void DesktopSdlPlatform::PollEvents() {
    if (!window) return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
    if (ExternalOpener::RunningCount() > 0) ExternalOpener::ReapFinished();
}

void DesktopSdlPlatform::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        RequestQuit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        background = true;
        UpdatePause();
        break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        background = false;
        UpdatePause();
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event);
        break;
    case SDL_KEYDOWN:
        if (event.key.repeat == 0 &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
            Input::FeedBack();
        break;
    default:
        HandlePointerEvent(event);
        break;
    }
}

void DesktopSdlPlatform::HandleWindowEvent(const SDL_Event& event) {
    if (event.window.windowID != windowIdentifier) return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        UpdateScreen();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised = true;
        UpdatePause();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        minimised = false;
        UpdatePause();
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        hidden = true;
        UpdatePause();
        break;
    case SDL_WINDOWEVENT_SHOWN:
        hidden = false;
        UpdatePause();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused = false;
        UpdatePause();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused = true;
        UpdatePause();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        RequestQuit();
        break;
    default:
        break;
    }
}

void DesktopSdlPlatform::UpdatePause() {
    bool paused = minimised || hidden || background || !focused;
    // A release that happens while the window is away never arrives; the game must not see the
    // pointer held forever.
    if (paused) ReleasePointer();
    // Going away: focus first, then pause; coming back the other way round, as phones report it.
    if (paused) {
        Application::NotifyFocus(focused);
        Application::NotifyPause(true);
    } else {
        Application::NotifyPause(false);
        Application::NotifyFocus(focused);
    }
}

Vector2 DesktopSdlPlatform::FromWindow(float x, float y) const {
    // Window coordinates are in points; on a high-density display a point covers several pixels.
    float scaleX = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1.0f;
    float scaleY = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1.0f;
    return {x * scaleX, static_cast<float>(drawableH - 1) - y * scaleY};
}

Vector2 DesktopSdlPlatform::FromTouch(float x, float y) const {
    // Fingers come in as 0..1 of the window, top-left origin.
    auto w = static_cast<float>(drawableW - 1);
    auto h = static_cast<float>(drawableH - 1);
    return {std::clamp(x, 0.0f, 1.0f) * w, (1.0f - std::clamp(y, 0.0f, 1.0f)) * h};
}

void DesktopSdlPlatform::HandlePointerEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
        if (event.button.windowID != windowIdentifier || owner != PointerOwner::None) return;
        owner = PointerOwner::Mouse;
        lastPointer = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        Input::FeedPointerPress(lastPointer);
        break;
    case SDL_MOUSEMOTION:
        if (owner != PointerOwner::Mouse || event.motion.which == SDL_TOUCH_MOUSEID) return;
        lastPointer = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        Input::FeedPointerMove(lastPointer);
        break;
    case SDL_MOUSEBUTTONUP:
        if (owner != PointerOwner::Mouse || event.button.button != SDL_BUTTON_LEFT) return;
        owner = PointerOwner::None;
        lastPointer = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        Input::FeedPointerRelease(lastPointer);
        break;
    case SDL_FINGERDOWN:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || owner != PointerOwner::None) return;
        owner = PointerOwner::Finger;
        fingerId = event.tfinger.fingerId;
        lastPointer = FromTouch(event.tfinger.x, event.tfinger.y);
        Input::FeedPointerPress(lastPointer);
        break;
    case SDL_FINGERMOTION:
        if (owner != PointerOwner::Finger || event.tfinger.fingerId != fingerId) return;
        lastPointer = FromTouch(event.tfinger.x, event.tfinger.y);
        Input::FeedPointerMove(lastPointer);
        break;
    case SDL_FINGERUP:
        if (owner != PointerOwner::Finger || event.tfinger.fingerId != fingerId) return;
        owner = PointerOwner::None;
        lastPointer = FromTouch(event.tfinger.x, event.tfinger.y);
        Input::FeedPointerRelease(lastPointer);
        break;
    default:
        break;
    }
}

void DesktopSdlPlatform::ReleasePointer() {
    if (owner == PointerOwner::None) return;
    owner = PointerOwner::None;
    Input::FeedPointerRelease(lastPointer);
}

void DesktopSdlPlatform::EndFrame() {
    if (!window) return;
    SDL_GL_SwapWindow(window);
    double wait = pacer.AfterPresent(Now(), Application::targetFrameRate(), refreshSeconds, vsyncOn);
    // Whole milliseconds, rounded down: the schedule is absolute, so a short sleep costs nothing.
    if (wait >= 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

bool DesktopSdlPlatform::vsyncActive() const {
    return vsyncOn && !pacer.vsyncIneffective();
}

const std::string& DesktopSdlPlatform::DataDirectory() {
    if (!dataDirectoryResolved) {
        dataDirectoryResolved = true;
        if (!dataDirectoryOverride.empty()) {
            dataDirectory = dataDirectoryOverride;
        } else if (char* pref = SDL_GetPrefPath(PrefOrganisation, PrefApplication)) {
            dataDirectory = pref;
            SDL_free(pref);
            if (dataDirectory.size() > 1 && dataDirectory.back() == '/') dataDirectory.pop_back();
        } else {
            Log::Warning(ClassName,
                         "no per-user data directory from SDL (" + SdlError() + "), using the default");
            dataDirectory = UserDataPath::Resolve("");
        }
    }
    if (!dataDirectoryReady) {
        std::string error;
        if (UserDataPath::Ensure(dataDirectory, error)) {
            dataDirectoryReady = true;
        } else if (!dataDirectoryReported) {
            // Once: callers ask again on every save, and the reason does not change.
            Log::Error(ClassName, "cannot create the data directory " + dataDirectory + ": " + error);
            dataDirectoryReported = true;
        }
    }
    return dataDirectory;
}

double DesktopSdlPlatform::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter) * counterSeconds;
}

void DesktopSdlPlatform::Vibrate(HapticKind kind) {
    std::span<const int> pattern = HapticPattern::Of(kind);
    if (pattern.empty()) return;
    // No motor to drive: the line shows a developer what a phone would have played.
    std::string line = "haptic ";
    line.append(ToString(kind)).append(" (");
    for (std::size_t i = 0; i < pattern.size(); ++i)
        line.append(i ? "," : "").append(std::to_string(pattern[i]));
    line.append(" ms)");
    Log::Info(ClassName, line);
}

bool DesktopSdlPlatform::OpenAddress(std::string_view url) {
    return ExternalOpener::Open(url);
}

void* DesktopSdlPlatform::GetProcAddress(const char* name) {
    if (!SDL_GL_GetCurrentContext()) return nullptr;
    return SDL_GL_GetProcAddress(name);
}

} // namespace engine
