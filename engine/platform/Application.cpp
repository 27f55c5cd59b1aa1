/*
 * Holds the application's facts and passes pause and focus changes on to the runtime, with pause
 * also going to registered listeners. Strings and listeners live in one lazily built state object,
 * while simple flags are static class members. Opening an address and quitting are handed to the
 * current platform, and without one they only log a warning.
 */
#include "engine/platform/Application.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/Url.h"

#ifndef STILT_VERSION
// Used only when the build does not define a version itself.
#define STILT_VERSION "0.0.0"
#endif

namespace engine {
namespace {

struct ListenerEntry {
    int id;
    Application::PauseListener listener;
};

struct ApplicationState {
    std::string version = STILT_VERSION;
    std::string language;
    bool languageKnown = false;
    std::vector<ListenerEntry> pauseListeners;
    int nextListenerId = 1;
};

ApplicationState& AppState() {
    // Built on first use, so code running during static initialisation can already call in here.
    static ApplicationState state;
    return state;
}

} // namespace

const std::string& Application::version() {
    return AppState().version;
}
void Application::SetVersion(std::string value) {
    AppState().version = std::move(value);
}

const std::string& Application::productName() {
    static const std::string name = "Stilt Runner";
    return name;
}

const std::string& Application::identifier() {
    static const std::string id = "com.stiltrunner.game";
    return id;
}

bool Application::isMobilePlatform() {
    return runningOn == RuntimePlatform::Android || runningOn == RuntimePlatform::IOS;
}

const std::string& Application::systemLanguage() {
    ApplicationState& s = AppState();
    // Detection and override share this flag, so an override set first means the environment is
    // never consulted.
    if (!s.languageKnown) {
        s.language = std::string(SystemLanguage::FromEnvironment());
        s.languageKnown = true;
    }
    return s.language;
}

bool Application::SetSystemLanguage(std::string_view name) {
    std::string_view known = SystemLanguage::Find(name);
    if (known.empty()) {
        Log::Warning("Application", "unknown language '" + std::string(name) + "'");
        return false;
    }
    // Stores what Find returned, and only after the check above, so a refused name leaves the
    // earlier language in place.
    AppState().language = std::string(known);
    AppState().languageKnown = true;
    return true;
}

void Application::SetTargetFrameRate(int value) {
    frameRate = value > 0 ? value : DefaultTargetFrameRate;
}

bool Application::OpenURL(std::string_view url) {
    if (Platform* platform = Platform::Current()) return platform->OpenAddress(url);
    Log::Warning("Application", "no platform is running to open an address");
    return false;
}

void Application::Quit() {
    if (Platform* platform = Platform::Current()) {
        platform->RequestQuit();
        return;
    }
    Log::Warning("Application", "Quit called with no platform running");
}

void Application::NotifyPause(bool value) {
    if (value == paused) return;
    // Set before anyone is told, so handlers already read the new state from isPaused and a nested
    // report of the same value returns early.
    paused = value;
    Runtime::SendApplicationPause(value);
    // Copied: a listener may add or remove listeners while it runs.
    std::vector<ListenerEntry> listeners = AppState().pauseListeners;
    // Because this walks the copy, a listener removed during the loop is still called this time,
    // and one added waits for the next change.
    for (const ListenerEntry& entry : listeners) {
        try {
            // Caught per listener so that one failure does not keep the rest from hearing the
            // change; an empty function throws here too and is logged.
            entry.listener(value);
        } catch (const std::exception& e) {
            Log::Error("Application", std::string("a pause listener failed: ") + e.what());
        } catch (...) {
            Log::Error("Application", "a pause listener failed");
        }
    }
}

void Application::NotifyFocus(bool value) {
    if (value == focused) return;
    focused = value;
    Runtime::SendApplicationFocus(value);
}

int Application::AddPauseListener(PauseListener listener) {
    ApplicationState& s = AppState();
    // Ids keep counting up even across Reset, so an old id cannot remove a listener added later.
    int id = s.nextListenerId++;
    s.pauseListeners.push_back({id, std::move(listener)});
    return id;
}

void Application::RemovePauseListener(int id) {
    auto& listeners = AppState().pauseListeners;
    // An unknown or already removed id matches nothing and is ignored.
    std::erase_if(listeners, [id](const ListenerEntry& e) { return e.id == id; });
}

// Writes the fields directly, so nobody is notified; the version and platform keep their values,
// and the next language query detects it afresh.
void Application::Reset() {
    ApplicationState& s = AppState();
    s.language.clear();
    s.languageKnown = false;
    s.pauseListeners.clear();
    frameRate = DefaultTargetFrameRate;
    reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    paused = false;
    focused = true;
}

} // namespace engine
