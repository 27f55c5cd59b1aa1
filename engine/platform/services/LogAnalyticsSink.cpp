/*
 * Passes records unchanged to the engine log and reports each as taken.
 */
#include "engine/platform/services/LogAnalyticsSink.h"

#include "engine/core/Log.h"

namespace engine {

bool LogAnalyticsSink::Append(std::string_view record) {
    Log::Info("Analytics", record);
    return true;
}

} // namespace engine
