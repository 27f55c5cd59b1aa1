#pragma once
// The install-attribution service: initialised with the developer key and the app's store
// identifier, then started.
#include <string_view>

namespace engine {

class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void Initialize(std::string_view developerKey, std::string_view appId) = 0;
    virtual void Start() = 0;
    virtual bool isStarted() const = 0;
    // A debug line in the service's own log.
    virtual void DebugLog(std::string_view label, std::string_view text) = 0;
};

} // namespace engine
