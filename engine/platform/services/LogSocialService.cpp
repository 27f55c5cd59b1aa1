/*
 * Tracks initialisation and activations; an activation reported too early is warned about but
 * still counted.
 */
#include "engine/platform/services/LogSocialService.h"

#include "engine/core/Log.h"

namespace engine {

void LogSocialService::Initialize() {
    initialized = true;
}

void LogSocialService::ReportActivation() {
    if (!initialized) Log::Warning("SocialService", "activation reported before Initialize");
    ++activationCount;
}

} // namespace engine
