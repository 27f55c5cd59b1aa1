/*
 * Feeds the attribution service its keys and logs what its callbacks bring. Start does nothing in
 * the editor; elsewhere it runs Initialize, which returns quietly at the first required key it
 * cannot get, before it has touched the service.
 */
#include "src/analytics/AttributionManager.h"

#include "engine/platform/Application.h"
#include "engine/platform/services/Services.h"
#include "engine/resources/JsonReader.h"
#include "src/core/keys/KeyManager.h"
#include "src/core/keys/KeyManagerLoader.h"

void AttributionManager::Start() {
    if (!engine::Application::isEditor()) Initialize();
}

void AttributionManager::Initialize() {
    const KeyManager* keys = KeyManagerLoader::LoadOnce();
    if (!keys) return;
    const std::string developerKey = keys->AttributionKey().Key();
    if (developerKey.empty()) return;
    const bool iOS = engine::Application::platform() == engine::RuntimePlatform::IOS;
    // Only iOS reads the app id and requires it. On other platforms the id stays empty, is passed
    // on that way and does not prevent the start.
    const std::string appId = iOS ? keys->AppStoreAppId().Key() : std::string();
    if (iOS && appId.empty()) return;
    engine::IAttributionService& service = engine::Services::Attribution();
    // The order matters: the service has its key and app id by the time Start is called.
    service.Initialize(developerKey, appId);
    service.Start();
}

void AttributionManager::OnConversionDataSuccess(std::string_view data) {
    engine::Services::Attribution().DebugLog("onConversionDataSuccess", data);
    ParseCallbackData(data);
}

void AttributionManager::OnConversionDataFail(std::string_view error) {
    engine::Services::Attribution().DebugLog("onConversionDataFail", error);
}

void AttributionManager::OnAppOpenAttribution(std::string_view data) {
    engine::Services::Attribution().DebugLog("onAppOpenAttribution", data);
    ParseCallbackData(data);
}

void AttributionManager::OnAppOpenAttributionFailure(std::string_view error) {
    engine::Services::Attribution().DebugLog("onAppOpenAttributionFailure", error);
}

std::map<std::string, std::string> AttributionManager::ParseCallbackData(std::string_view data) {
    std::map<std::string, std::string> map;
    // The shared reader: it refuses nesting deeper than any callback carries.
    std::string error;
    std::optional<nlohmann::json> parsed = engine::JsonReader::Parse("", data, error);
    // Text that does not parse and JSON that is no object, such as [1,2], both give the empty map.
    if (!parsed || !parsed->is_object()) return map;
    // Strings are stored without their quotes, other values as JSON text: {"a":"x","b":1,"c":null}
    // gives a = x, b = 1, c = null.
    for (const auto& [key, value] : parsed->items())
        map[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return map;
}
