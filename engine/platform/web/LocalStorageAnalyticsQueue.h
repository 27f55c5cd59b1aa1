#pragma once
// The collector sink's queue in one localStorage item, beside the saves' item, so that the
// records not taken yet survive a reload or a closed tab.
#include <string>

#include "engine/platform/services/IAnalyticsQueueStore.h"
#include "engine/platform/web/LocalStorage.h"

namespace engine {

class LocalStorageAnalyticsQueue final : public IAnalyticsQueueStore {
public:
    explicit LocalStorageAnalyticsQueue(std::string item) : item(std::move(item)) {}

    bool Load(std::string& text, std::string& error) override;
    bool Save(std::string_view text, std::string& error) override;
    std::string Description() const override { return "localStorage item " + item; }

private:
    std::string Problem(DocumentStorage::Status status) const;

    std::string item;
    LocalStorage storage;
};

} // namespace engine
