#pragma once
// A key per mobile platform. Off a mobile platform (desktop, browser, headless) there is no key:
// the service then counts as not configured.
#include <string>

#include "engine/platform/PlatformTypes.h"
#include "src/core/keys/SecureAssetString.h"

namespace KeyManagement::Internal {

class MobileKeyPair {
public:
    SecureAssetString androidKey;
    SecureAssetString iOSKey;

    // The key of the platform the game runs on.
    std::string Key() const;
    // The key a device of that platform reads: Android's on Android, iOS's on every other mobile
    // platform, none off mobile. A stand-in that plays a phone asks with the phone's platform.
    std::string KeyFor(engine::RuntimePlatform platform) const;
};

} // namespace KeyManagement::Internal
