#pragma once
// The social network's SDK: initialised once per run, then told about app activations.
namespace engine {

class ISocialService {
public:
    virtual ~ISocialService() = default;
    virtual bool isInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void ReportActivation() = 0;
};

} // namespace engine
