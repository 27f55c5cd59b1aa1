#pragma once
// Social SDK stand-in: remembers that it was initialised and counts the activations. The normal
// calls come once per scene load and say nothing; an activation before Initialize is a warning.
#include "engine/platform/services/ISocialService.h"

namespace engine {

class LogSocialService : public ISocialService {
public:
    bool isInitialized() const override { return initialized; }
    void Initialize() override;
    void ReportActivation() override;
    int activations() const { return activationCount; }

private:
    bool initialized = false;
    int activationCount = 0;
};

} // namespace engine
