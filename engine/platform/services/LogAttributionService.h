#pragma once
// Attribution stand-in: logs the calls. The developer key is a secret and never reaches the log;
// only whether one was given does.
#include "engine/platform/services/IAttributionService.h"

namespace engine {

class LogAttributionService : public IAttributionService {
public:
    void Initialize(std::string_view developerKey, std::string_view appId) override;
    void Start() override;
    bool isStarted() const override { return started; }
    void DebugLog(std::string_view label, std::string_view text) override;

private:
    bool initialized = false;
    bool started = false;
};

} // namespace engine
