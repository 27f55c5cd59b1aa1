/*
 * Turns attribution calls into log lines and keeps their order with two flags: Start takes effect
 * only after an Initialize that was given a key, and otherwise just warns.
 */
#include "engine/platform/services/LogAttributionService.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void LogAttributionService::Initialize(std::string_view developerKey, std::string_view appId) {
    // Returning here leaves `initialized` as it was, so a later call with a key still works and an
    // earlier success is not undone.
    if (developerKey.empty()) {
        Log::Warning("AttributionService", "Initialize without a developer key");
        return;
    }
    initialized = true;
    std::string line = "initialized with a developer key";
    if (!appId.empty()) line += " for app " + std::string(appId);
    Log::Info("AttributionService", line);
}

void LogAttributionService::Start() {
    if (!initialized) {
        Log::Warning("AttributionService", "Start before Initialize");
        return;
    }
    started = true;
    Log::Info("AttributionService", "started");
}

void LogAttributionService::DebugLog(std::string_view label, std::string_view text) {
    Log::Info("AttributionService", std::string(label) + ": " + std::string(text));
}

} // namespace engine
