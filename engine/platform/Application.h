#pragma once
// Application facts the game reads (version, names, platform, language, frame-rate target,
// reachability) and the application's pause and focus notifications. Backends write the facts at
// Initialize and report pause and focus through NotifyPause / NotifyFocus.
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/PlatformTypes.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    static constexpr int DefaultTargetFrameRate = 60;

    static const std::string& version();
    static void SetVersion(std::string value);
    static const std::string& productName();
    // The package identifier, as the stores know the game.
    static const std::string& identifier();

    static RuntimePlatform platform() { return runningOn; }
    static void SetPlatform(RuntimePlatform value) { runningOn = value; }
    static bool isMobilePlatform();
    static constexpr bool isEditor() { return false; }

    // One of SystemLanguage::Names(): the override when one is set, else taken from the
    // environment once.
    static const std::string& systemLanguage();
    // Overrides the detected language (--language NAME); false for a name the localization does
    // not know, which leaves the language as it was.
    static bool SetSystemLanguage(std::string_view name);

    static int targetFrameRate() { return frameRate; }
    // Zero or less restores the default.
    static void SetTargetFrameRate(int value);

    // Opens the address with the current platform; false when it is refused or nothing can open it.
    static bool OpenURL(std::string_view url);
    static NetworkReachability internetReachability() { return reachability; }
    // Asks the current platform to stop after this frame.
    static void Quit();

    static bool isPaused() { return paused; }
    static bool isFocused() { return focused; }
    // The backend reports a change; repeats of the current state are ignored. Behaviours hear it
    // first (OnApplicationPause), then the pause listeners, so whatever the behaviours saved is
    // in the preference store before a listener flushes it.
    static void NotifyPause(bool value);
    static void NotifyFocus(bool value);

    using PauseListener = std::function<void(bool paused)>;
    static int AddPauseListener(PauseListener listener);
    static void RemovePauseListener(int id);

    // Back to the defaults: no language override, 60 frames per second, reachable, running and
    // focused, no listeners. For tests and tools.
    static void Reset();

private:
    static inline RuntimePlatform runningOn = RuntimePlatform::Headless;
    static inline int frameRate = DefaultTargetFrameRate;
    static inline NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline bool paused = false;
    static inline bool focused = true;
};

} // namespace engine
