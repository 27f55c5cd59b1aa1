#pragma once
// The desktop backend: one SDL2 window with an OpenGL ES 3.0 context.
// Implements:
//   - a resizable window (default 540x960, portrait) with an ES 3.0 context (24-bit depth, 8-bit
//     stencil), vsync when the driver gives it, and frame pacing at Application::targetFrameRate()
//     when it does not (see FramePacer);
//   - the primary pointer from the left mouse button or the first finger, in drawable pixels with
//     y up from the bottom-left (SDL's window coordinates run y down); Escape and the Android back
//     key as the back key;
//   - pause while the window is minimised, hidden, in the background or without focus, focus
//     notifications, quit on closing the window; a pointer held when focus goes is released;
//   - Now() from SDL's performance counter; the data directory from SDL's per-user path (org and
//     app "StiltRunner") unless the configuration names one;
//   - Screen size, density and a whole-window safe area, written again on every resize;
//   - OpenAddress through ExternalOpener (a spawned opener, never a shell);
//   - haptics as one info line per haptic naming it and its HapticPattern.
// Lacks: a vibration motor; drawing (the GL render backend draws into the context made here);
// sound (the OpenAL audio backend is separate). Runs without a display with the "offscreen" video
// driver when it is asked for (Options::videoDriver or SDL_VIDEODRIVER); SDL falling back to it by
// itself, for want of a display, makes Initialize fail, as does a driver without GL ("dummy"),
// with a reason in LastError().
#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/platform/Platform.h"
#include "engine/platform/desktop_sdl/FramePacer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class DesktopSdlPlatform : public Platform {
public:
    struct Options {
        std::string title = "Stilt Runner";
        // Empty: SDL's choice (SDL_VIDEODRIVER, else the desktop's). A name here wins over the
        // environment; "offscreen" renders with no display at all.
        std::string videoDriver{};
        bool vsync = true;
        bool resizable = true;
    };

    DesktopSdlPlatform() = default;
    explicit DesktopSdlPlatform(Options options) : options(std::move(options)) {}
    ~DesktopSdlPlatform() override;

    bool Initialize(const PlatformConfig& config) override;
    void Shutdown() override;
    void PollEvents() override;
    void BeginFrame() override {}
    void EndFrame() override;
    const std::string& DataDirectory() override;
    double Now() const override;
    void Vibrate(HapticKind kind) override;
    bool OpenAddress(std::string_view url) override;
    RuntimePlatform kind() const override { return RuntimePlatform::Desktop; }

    // Why the last Initialize failed, as one line for the user; empty after a good one.
    const std::string& LastError() const { return lastError; }

    // For the GL render backend: an ES function by name from the current context, null when
    // there is none.
    static void* GetProcAddress(const char* name);
    int drawableWidth() const { return drawableW; }
    int drawableHeight() const { return drawableH; }
    // Whether presenting waits for the display (asked for, granted, and seen to wait).
    bool vsyncActive() const;
    // The SDL window id, and the window itself for code that talks to SDL directly.
    std::uint32_t windowId() const { return windowIdentifier; }
    SDL_Window* nativeWindow() const { return window; }
    const std::string& videoDriver() const { return driverName; }

private:
    bool Fail(std::string reason);
    void Release();
    bool CreateContext();
    void UpdateScreen();
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandlePointerEvent(const SDL_Event& event);
    void UpdatePause();
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromTouch(float x, float y) const;
    void ReleasePointer();

    enum class PointerOwner : std::uint8_t { None, Mouse, Finger };

    Options options;
    std::string lastError;
    std::string driverName;
    std::string dataDirectory;
    std::string dataDirectoryOverride;
    bool dataDirectoryResolved = false;
    bool dataDirectoryReady = false;
    bool dataDirectoryReported = false;

    SDL_Window* window = nullptr;
    void* context = nullptr; // SDL_GLContext
    bool videoStarted = false;
    std::uint32_t windowIdentifier = 0;
    int drawableW = 0, drawableH = 0;
    int windowW = 0, windowH = 0;
    bool vsyncOn = false;
    double refreshSeconds = 1.0 / 60.0;
    FramePacer pacer;

    std::uint64_t startCounter = 0;
    double counterSeconds = 0;

    PointerOwner owner = PointerOwner::None;
    std::int64_t fingerId = 0;
    Vector2 lastPointer;

    bool minimised = false;
    bool hidden = false;
    bool background = false;
    bool focused = true;
};

} // namespace engine
