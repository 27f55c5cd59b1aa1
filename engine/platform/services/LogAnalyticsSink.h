#pragma once
// Writes each analytics record to the engine log at info level.
#include "engine/platform/services/IAnalyticsSink.h"

namespace engine {

class LogAnalyticsSink : public IAnalyticsSink {
public:
    bool Append(std::string_view record) override;
};

} // namespace engine
