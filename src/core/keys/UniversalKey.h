#pragma once
// One key for every platform.
#include <string>

#include "src/core/keys/SecureAssetString.h"

namespace KeyManagement::Internal {

class UniversalKey {
public:
    SecureAssetString key;

    std::string Key() const { return key.GetValue(); }
};

} // namespace KeyManagement::Internal
