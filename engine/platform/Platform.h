#pragma once
// The outside world behind one function set: window, events, clock, data directory, haptics and
// opening addresses. One subclass per backend (desktop window, browser, headless); each backend's
// header says what it implements and what it lacks. A feature a backend lacks logs one warning
// (WarnOnce) and carries on, so the game runs the same everywhere.
//
// The engine never loops on its own: FrameDriver::Step() is called once per frame by whoever
// owns the loop (a desktop while-loop, the browser's animation callback, a headless tool).
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PlatformTypes.h"

namespace engine {

struct PlatformConfig {
    int windowWidth = 540;
    int windowHeight = 960;
    bool headless = false;
    // Empty: the per-user data directory of the platform.
    std::string dataDirectory{};
    int targetFrameRate = 60;
    // Frame time of backends that do not measure real time (headless), in seconds.
    double fixedFrameSeconds = 1.0 / 60.0;
};

class Platform {
public:
    Platform() = default;
    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Opens the backend and makes it the current platform; false (and logged) when it cannot run.
    virtual bool Initialize(const PlatformConfig& config) = 0;
    // Releases the backend; it stops being the current platform.
    virtual void Shutdown() = 0;

    // Delivers what happened since the last call: pointer and back key into engine::Input,
    // pause and focus to Application, quit requests to ShouldQuit().
    virtual void PollEvents() = 0;
    virtual bool ShouldQuit() const { return quitRequested; }
    virtual void RequestQuit() { quitRequested = true; }

    virtual void BeginFrame() = 0;
    // Presents the frame.
    virtual void EndFrame() = 0;

    // The per-user data directory (preferences, analytics), created on first use.
    virtual const std::string& DataDirectory() = 0;
    // Monotonic seconds since the backend started.
    virtual double Now() const = 0;
    // Frame time the driver uses instead of measuring Now(); 0 means "measure".
    virtual double FixedFrameSeconds() const { return 0; }

    virtual void Vibrate(HapticKind kind) = 0;
    // Validates the address (see Url::IsAllowed) and hands it to the system; never via a shell.
    virtual bool OpenAddress(std::string_view url) = 0;
    virtual RuntimePlatform kind() const = 0;

    // The initialized backend, or nullptr before Initialize / after Shutdown.
    static Platform* Current();

protected:
    static void MakeCurrent(Platform* platform);
    // Stops being current if this backend is; leaves another current backend alone.
    void ReleaseCurrent();
    // Logs "[className] <feature> is not available on this platform" the first time only.
    void WarnOnce(std::string_view className, std::string_view feature);

    bool quitRequested = false;

private:
    std::vector<std::string> warnedFeatures;
};

} // namespace engine
