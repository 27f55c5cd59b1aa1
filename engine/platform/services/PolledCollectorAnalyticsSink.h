#pragma once
// Sends the analytics records to a collector over HTTP without a thread, for the browser: each
// record goes first into the queue store (saved whole at once), and the frame's Pump posts the
// queued records in batches, a JSON array each, through an asynchronous transport, and drops them
// from the queue once the collector answers 2xx. Any other answer, or none, is retried with a
// doubling wait; what a closed or reloaded page left queued goes out from its next start. Delivery
// is at least once: a page closed between the collector's answer and the next Pump sends that
// batch again, which the records' ids make recognisable.
//
// Pump does nothing but compare two numbers while there is nothing to send, and one poll of the
// transport while a request runs: a collector that fails or hangs never holds a frame.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/services/CollectorPacing.h"
#include "engine/platform/services/CollectorUrl.h"
#include "engine/platform/services/IAnalyticsQueueStore.h"
#include "engine/platform/services/IAnalyticsSink.h"
#include "engine/platform/services/IAsyncHttpTransport.h"

namespace engine {

class PolledCollectorAnalyticsSink : public IAnalyticsSink {
public:
    struct Settings : CollectorPacing {
        Settings() { batchBytes = 64 * 1024; }
        // The browser's storage is small and shared with the saves: past this the queue takes no
        // more records until the collector takes some, so it never crowds the saves out.
        std::size_t queueBytes = 256 * 1024;
    };

    PolledCollectorAnalyticsSink(CollectorUrl url, std::unique_ptr<IAnalyticsQueueStore> store,
                                 std::unique_ptr<IAsyncHttpTransport> transport, Settings settings);

    // Queues the record and saves the queue; false for a record with a line break or no id, or one
    // the full queue cannot take.
    bool Append(std::string_view record) override;
    // Once a frame, with a steady clock in seconds.
    void Pump(double nowSeconds) override;

    std::uint64_t deliveredRecords() const { return delivered; }
    std::uint64_t failedPosts() const { return failures; }
    const std::string& queuedText() const { return queue; }
    bool requestRunning() const { return inFlight; }

private:
    void Load();
    void StartBatch(double now);
    void Finish(const HttpResponse& response, double now);
    void Retry(const std::string& why, double now);
    void Save();

    CollectorUrl url;
    std::unique_ptr<IAnalyticsQueueStore> store;
    std::unique_ptr<IAsyncHttpTransport> transport;
    Settings settings;

    // The records not taken yet, one a line; the request in flight carries the first batchBytes.
    std::string queue;
    std::string body;
    std::size_t batchBytes = 0;
    std::size_t batchRecords = 0;
    bool inFlight = false;
    double pendingSince = -1;
    double retryAt = 0;
    int failuresInARow = 0;
    std::uint64_t delivered = 0;
    std::uint64_t failures = 0;
    bool saveFailed = false;
    bool fullReported = false;
};

} // namespace engine
