/*
 * Runs the engine on simulated time: Initialize validates the configuration, resets this object's
 * state and pushes the screen and application settings into the shared Screen and Application
 * classes. After that each BeginFrame moves the clock, while events queued through the header's
 * methods wait until PollEvents passes them to Application. Vibrations and accepted addresses are
 * only recorded, so a caller can read them back. Shutdown drops waiting events, and both it and
 * the destructor call ReleaseCurrent.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include <cmath>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Url.h"
#include "engine/platform/UserDataPath.h"

namespace engine {

HeadlessPlatform::~HeadlessPlatform() {
    ReleaseCurrent();
}

// Both checks come before any assignment, so a refused configuration leaves the clock, the
// counters and the shared Screen and Application settings as they were.
bool HeadlessPlatform::Initialize(const PlatformConfig& config) {
    if (config.windowWidth <= 0 || config.windowHeight <= 0) {
        Log::Error("HeadlessPlatform", "the window size must be positive");
        return false;
    }
    // The isfinite test is needed because NaN compares false with everything and would pass the <=
    // 0 test; infinity would pass it too and ruin the clock on the first frame.
    if (!std::isfinite(config.fixedFrameSeconds) || config.fixedFrameSeconds <= 0) {
        Log::Error("HeadlessPlatform", "the frame time must be a positive number of seconds");
        return false;
    }
    frameSeconds = config.fixedFrameSeconds;
    now = 0;
    quitRequested = false;
    queued.clear();
    vibrations.fill(0);
    lastAddress.clear();
    dataDirectory = UserDataPath::Resolve(config.dataDirectory);
    dataDirectoryReady = false;
    dataDirectoryReported = false;

    Screen::SetSize(config.windowWidth, config.windowHeight);
    Screen::ClearSafeArea();
    Screen::SetDpi(Screen::DefaultDpi);
    Application::SetPlatform(RuntimePlatform::Headless);
    Application::SetTargetFrameRate(config.targetFrameRate);
    MakeCurrent(this);
    return true;
}

void HeadlessPlatform::Shutdown() {
    queued.clear();
    ReleaseCurrent();
}

void HeadlessPlatform::PollEvents() {
    // Swapped out first: a pause listener may queue the next event for the next poll.
    std::vector<Event> events;
    events.swap(queued);
    for (const Event& event : events) {
        switch (event.kind) {
        case Event::Pause:
            Application::NotifyPause(event.value);
            break;
        case Event::Focus:
            Application::NotifyFocus(event.value);
            break;
        case Event::Quit:
            RequestQuit();
            break;
        }
    }
    // Keep the buffer for the next frame's events.
    if (queued.empty()) {
        // Reached only when no listener queued anything during the loop; otherwise the swap would
        // trade those new events away.
        events.clear();
        queued.swap(events);
    }
}

void HeadlessPlatform::BeginFrame() {
    // With a frame time of 0.02, Now() is 0 before the first frame and 0.02 during it.
    now += frameSeconds;
}

// The path is returned even when the directory could not be created. A failed Ensure is tried
// again on each call; after one success it is not called again.
const std::string& HeadlessPlatform::DataDirectory() {
    if (!dataDirectoryReady) {
        std::string error;
        if (UserDataPath::Ensure(dataDirectory, error)) {
            dataDirectoryReady = true;
        } else if (!dataDirectoryReported) {
            // Once: callers ask again on every save, and the reason does not change.
            Log::Error("HeadlessPlatform",
                       "cannot create the data directory " + dataDirectory + ": " + error);
            dataDirectoryReported = true;
        }
    }
    return dataDirectory;
}

void HeadlessPlatform::Vibrate(HapticKind kind) {
    auto index = static_cast<int>(kind);
    // The range test protects the array from a value cast from outside the enum, and None is not
    // counted.
    if (index >= 0 && index < HapticKindCount && kind != HapticKind::None) ++vibrations[index];
}

bool HeadlessPlatform::OpenAddress(std::string_view url) {
    std::string why;
    if (!Url::IsAllowed(url, &why)) {
        Log::Warning("HeadlessPlatform", "refused to open an address: " + why);
        return false;
    }
    // Replaced only on acceptance, so a refused address leaves the last accepted one readable.
    lastAddress.assign(url);
    return true;
}

int HeadlessPlatform::VibrationCount(HapticKind kind) const {
    auto index = static_cast<int>(kind);
    return index >= 0 && index < HapticKindCount ? vibrations[index] : 0;
}

int HeadlessPlatform::VibrationCount() const {
    return std::accumulate(vibrations.begin(), vibrations.end(), 0);
}

} // namespace engine
