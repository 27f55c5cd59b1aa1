#pragma once
// The backend with no window and no device, for tests, bots and benchmarks. Everything still runs:
//   - the clock advances by the fixed frame time at each BeginFrame, so runs are deterministic;
//   - pointer input comes only from whoever feeds engine::Input (scripts, tests);
//   - pause, focus and quit come from Queue* calls, delivered at the next PollEvents;
//   - Screen gets the configured window size, a full-screen safe area and the default density;
//   - haptics are counted, addresses are validated and recorded, nothing is launched;
//   - the data directory is the configured one or the per-user default, created on first use.
// Lacks: nothing the game can see; presenting does nothing.
#include <array>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
public:
    ~HeadlessPlatform() override;

    bool Initialize(const PlatformConfig& config) override;
    void Shutdown() override;
    void PollEvents() override;
    void BeginFrame() override;
    void EndFrame() override {}
    const std::string& DataDirectory() override;
    double Now() const override { return now; }
    double FixedFrameSeconds() const override { return frameSeconds; }
    void Vibrate(HapticKind kind) override;
    bool OpenAddress(std::string_view url) override;
    RuntimePlatform kind() const override { return RuntimePlatform::Headless; }

    // What a device would report, delivered at the next PollEvents in the order queued.
    void QueuePause(bool paused) { queued.push_back({Event::Pause, paused}); }
    void QueueFocus(bool focused) { queued.push_back({Event::Focus, focused}); }
    void QueueQuit() { queued.push_back({Event::Quit, true}); }

    int VibrationCount(HapticKind kind) const;
    int VibrationCount() const;
    // The last address OpenAddress accepted; empty when none was.
    const std::string& lastOpenedAddress() const { return lastAddress; }

private:
    struct Event {
        enum Kind { Pause, Focus, Quit } kind;
        bool value;
    };

    std::vector<Event> queued;
    std::string dataDirectory;
    bool dataDirectoryReady = false;
    bool dataDirectoryReported = false;
    std::string lastAddress;
    std::array<int, HapticKindCount> vibrations{};
    double frameSeconds = 1.0 / 60.0;
    double now = 0;
};

} // namespace engine
