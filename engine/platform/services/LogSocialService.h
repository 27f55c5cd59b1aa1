#pragma once
// Social SDK stand-in: remembers that it was initialised and logs the calls.
#include "engine/platform/services/ISocialService.h"

namespace engine {

class LogSocialService : public ISocialService {
public:
    bool isInitialized() const override { return initialized; }
    void Initialize() override;
    void ReportActivation() override;

private:
    bool initialized = false;
};

} // namespace engine
