#include "engine/platform/services/LogSocialService.h"

#include "engine/core/Log.h"

namespace engine {

void LogSocialService::Initialize() {
    initialized = true;
    Log::Info("SocialService", "initialized");
}

void LogSocialService::ReportActivation() {
    if (!initialized) Log::Warning("SocialService", "activation reported before Initialize");
    Log::Info("SocialService", "app activation");
}

} // namespace engine
