#pragma once
// Where a collector sink without files keeps the records the collector has not taken yet: one
// text, one record a line, replaced whole by each save (the browser's localStorage item), so a
// reload finds either the old queue or the new one, never half of one.
#include <string>
#include <string_view>

namespace engine {

class IAnalyticsQueueStore {
public:
    virtual ~IAnalyticsQueueStore() = default;
    // True with an empty text when nothing is stored yet; false, with `error`, when the store
    // cannot be read.
    virtual bool Load(std::string& text, std::string& error) = 0;
    virtual bool Save(std::string_view text, std::string& error) = 0;
    // What the store is called in messages ("localStorage item StiltRunner/analytics-queue").
    virtual std::string Description() const = 0;
};

} // namespace engine
