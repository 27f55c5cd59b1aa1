#pragma once
// Starts the install-attribution service (engine::Services::Attribution()) at the scene's start
// with the key asset's AttributionKey and, on iOS, AppStoreAppId; an empty key leaves it off.
// The service's four callbacks only write a debug line to its log.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

class AttributionManager : public engine::Behaviour {
public:
    void Start() override;
    void Initialize();

    void OnConversionDataSuccess(std::string_view data);
    void OnConversionDataFail(std::string_view error);
    void OnAppOpenAttribution(std::string_view data);
    void OnAppOpenAttributionFailure(std::string_view error);

    // The callback's data as a map: a JSON object's members as text; empty for anything else.
    static std::map<std::string, std::string> ParseCallbackData(std::string_view data);
};
