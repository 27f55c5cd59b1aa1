/*
 * Chooses between two scrambled keys by platform and returns the plain text; Key only passes the
 * running platform to KeyFor.
 */
#include "src/core/keys/MobileKeyPair.h"

#include "engine/platform/Application.h"

namespace KeyManagement::Internal {

std::string MobileKeyPair::Key() const {
    return KeyFor(engine::Application::platform());
}

std::string MobileKeyPair::KeyFor(engine::RuntimePlatform platform) const {
    switch (platform) {
    case engine::RuntimePlatform::Android:
        return androidKey.GetValue();
    case engine::RuntimePlatform::IOS:
        return iOSKey.GetValue();
    // Every platform other than Android and IOS gets an empty key.
    default:
        return {};
    }
}

} // namespace KeyManagement::Internal
