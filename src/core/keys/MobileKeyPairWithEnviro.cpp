/*
 * Returns the development key for the running mobile platform, or an empty string elsewhere. Past
 * the mobile check, anything but Android takes the iOS key.
 */
#include "src/core/keys/MobileKeyPairWithEnviro.h"

#include "engine/platform/Application.h"

namespace KeyManagement::Internal {

std::string MobileKeyPairWithEnviro::Key() const {
    if (!engine::Application::isMobilePlatform()) return {};
    return engine::Application::platform() == engine::RuntimePlatform::Android ? AndroidKey() : IOSKey();
}

} // namespace KeyManagement::Internal
