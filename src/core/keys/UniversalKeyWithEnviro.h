#pragma once
// One key for every platform, kept for production and for development. Which environment runs is
// not decided anywhere yet, so the development key is the one returned; the production key is
// stored for the day that choice is made.
#include <string>

#include "src/core/keys/SecureAssetString.h"

namespace KeyManagement::Internal {

class UniversalKeyWithEnviro {
public:
    SecureAssetString prodKey;
    SecureAssetString developKey;

    std::string Key() const { return developKey.GetValue(); }
};

} // namespace KeyManagement::Internal
