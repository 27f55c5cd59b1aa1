/*
 * Builds the set of analytics sinks for a run and hands it to engine::Services, which holds the
 * current one; this class keeps no state. Install and InstallNone each replace whatever was set
 * before, and Close replaces it with null. Install reads the reason saving is off just once, so
 * that has to be settled before the call.
 */
#include "AnalyticsSinks.h"

#include <filesystem>
#include <memory>

#include "DataDirectoryFiles.h"
#include "engine/core/Log.h"
#include "engine/platform/curl/CurlHttpTransport.h"
#include "engine/platform/services/AnalyticsSinkList.h"
#include "engine/platform/services/CollectorAnalyticsSink.h"
#include "engine/platform/services/FileAnalyticsSink.h"
#include "engine/platform/services/Services.h"

namespace fs = std::filesystem;

void AnalyticsSinks::Install(const std::string& dataDirectory,
                             const std::optional<engine::CollectorUrl>& collector,
                             const std::string& savingOffReason) {
    auto sinks = std::make_unique<engine::AnalyticsSinkList>();
    // The folder is read-only or another copy's: this run writes nothing there, records neither.
    if (!savingOffReason.empty()) {
        if (collector)
            engine::Log::Warning("AnalyticsSinks",
                                 "saving is off: the records of this run reach no collector");
        // The list is still empty here: analytics has a sink to call, but no record gets a
        // destination.
        engine::Services::SetAnalytics(std::move(sinks));
        return;
    }
    const fs::path folder(dataDirectory);
    // The queue first: a record the game was killed between writing stays sendable.
    if (collector)
        sinks->Add(std::make_unique<engine::CollectorAnalyticsSink>(
            *collector, (folder / DataDirectoryFiles::AnalyticsQueueFile).string(),
            std::make_unique<engine::CurlHttpTransport>(), engine::CollectorAnalyticsSink::Settings()));
    sinks->Add(
        std::make_unique<engine::FileAnalyticsSink>((folder / DataDirectoryFiles::AnalyticsFile).string()));
    engine::Services::SetAnalytics(std::move(sinks));
}

void AnalyticsSinks::InstallNone() {
    engine::Services::SetAnalytics(std::make_unique<engine::AnalyticsSinkList>());
}

void AnalyticsSinks::Close() {
    // GameApp calls this from Shutdown and again from its destructor, so a second call in a row
    // has to stay harmless.
    engine::Services::SetAnalytics(nullptr);
}
