/*
 * Settles on one optional collector address by trying two sources in turn: a given address is
 * returned as it is, and only without one is the key asset loaded and its text parsed. Text that
 * does not parse is logged and ends as nullopt.
 */
#include "src/analytics/AnalyticsCollectorChoice.h"

#include <string>

#include "engine/core/Log.h"
#include "src/core/keys/KeyAssetFile.h"
#include "src/core/keys/KeyManager.h"
#include "src/core/keys/KeyManagerLoader.h"

namespace {

constexpr const char* LogName = "AnalyticsCollectorChoice";

} // namespace

std::optional<engine::CollectorUrl>
AnalyticsCollectorChoice::Choose(const std::optional<engine::CollectorUrl>& given) {
    if (given) return given;
    const KeyManager* keys = KeyManagerLoader::LoadOnce();
    // Missing keys become an empty string and so leave FromKeyAsset by the same quiet exit as a
    // blank entry.
    return FromKeyAsset(keys ? keys->AnalyticsCollectorUrl().Key() : std::string());
}

std::optional<engine::CollectorUrl> AnalyticsCollectorChoice::FromKeyAsset(std::string_view address) {
    if (address.empty()) return std::nullopt;
    std::string problem;
    std::optional<engine::CollectorUrl> url = engine::CollectorUrl::Parse(address, problem);
    if (!url)
        engine::Log::Error(LogName, std::string(KeyAssetFile::FileName) + ": analyticsCollectorUrl.key: " +
                                        problem + "; the records reach no collector");
    else
        engine::Log::Info(LogName, "the key asset sends the records to " + url->redacted());
    return url;
}
