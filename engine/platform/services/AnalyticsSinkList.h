#pragma once
// Hands every record to each of its sinks in order (the local log file, then the collector). An
// empty list takes nothing: a run that must leave no record (the level tool) installs one.
#include <memory>
#include <vector>

#include "engine/platform/services/IAnalyticsSink.h"

namespace engine {

class AnalyticsSinkList : public IAnalyticsSink {
public:
    void Add(std::unique_ptr<IAnalyticsSink> sink) { sinks.push_back(std::move(sink)); }
    std::size_t size() const { return sinks.size(); }

    // True when every sink took the record; each is given it either way.
    bool Append(std::string_view record) override;
    void Flush() override;
    void Pump(double nowSeconds) override;

private:
    std::vector<std::unique_ptr<IAnalyticsSink>> sinks;
};

} // namespace engine
