#pragma once
// A key per mobile platform, kept for production and for development. As with
// UniversalKeyWithEnviro, the development keys are the ones returned.
#include <string>

#include "src/core/keys/SecureAssetString.h"

namespace KeyManagement::Internal {

class MobileKeyPairWithEnviro {
public:
    SecureAssetString prodAndroidKey;
    SecureAssetString prodIOSKey;
    SecureAssetString devAndroidKey;
    SecureAssetString devIOSKey;

    // As MobileKeyPair::Key, from the development keys.
    std::string Key() const;
    std::string IOSKey() const { return devIOSKey.GetValue(); }
    std::string AndroidKey() const { return devAndroidKey.GetValue(); }
};

} // namespace KeyManagement::Internal
