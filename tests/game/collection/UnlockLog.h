#pragma once
// Every CollectibleUnlocked delivered while it lives, by the id it carries.
#include <string>
#include <vector>

#include "src/core/events/CollectibleUnlocked.h"

namespace testing {

struct UnlockLog {
    std::vector<std::string> ids;
    UnlockLog() { CollectibleUnlocked::AddListener<&UnlockLog::On>(this); }
    ~UnlockLog() { CollectibleUnlocked::RemoveListener<&UnlockLog::On>(this); }
    UnlockLog(const UnlockLog&) = delete;
    UnlockLog& operator=(const UnlockLog&) = delete;
    void On(const CollectibleUnlocked& e) { ids.push_back(e.CollectibleId()); }
};

} // namespace testing
