#pragma once
// Sends the analytics records to a collector over HTTP: each record goes first into the
// AnalyticsDiskQueue in the data directory, then a worker thread posts them in batches, a JSON
// array each, and drops them from the queue once the collector answers 2xx. Any other answer, or
// none, is retried with a doubling wait; nothing is ever given up, and what a closed or killed
// game left queued goes out from its next start.
//
// The game's thread only appends to the file and wakes the worker: a collector that fails or
// hangs never holds a frame. Closing gives the worker `drainSeconds` to send what is pending,
// then ends the request in flight. What the worker has to say reaches the engine log from the
// game's thread (the next record, or the close): the log is not made for other threads.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/services/AnalyticsDiskQueue.h"
#include "engine/platform/services/CollectorPacing.h"
#include "engine/platform/services/CollectorUrl.h"
#include "engine/platform/services/IAnalyticsSink.h"
#include "engine/platform/services/IHttpTransport.h"

namespace engine {

class CollectorAnalyticsSink : public IAnalyticsSink {
public:
    struct Settings : CollectorPacing {
        // How long closing waits for what is pending.
        double drainSeconds = 2;
    };

    CollectorAnalyticsSink(CollectorUrl url, std::string queuePath, std::unique_ptr<IHttpTransport> transport,
                           Settings settings);
    ~CollectorAnalyticsSink() override;
    CollectorAnalyticsSink(const CollectorAnalyticsSink&) = delete;
    CollectorAnalyticsSink& operator=(const CollectorAnalyticsSink&) = delete;

    // Queues the record on disk and wakes the worker; false when the queue cannot take it.
    bool Append(std::string_view record) override;

    // Records the collector has taken since the start, and the posts it did not answer with 2xx.
    std::uint64_t deliveredRecords() const { return delivered.load(); }
    std::uint64_t failedPosts() const { return failures.load(); }
    std::uint64_t pendingBytes() const { return queue.PendingBytes(); }
    const AnalyticsDiskQueue& diskQueue() const { return queue; }

private:
    using Clock = std::chrono::steady_clock;

    void Run();
    bool WaitForWork(std::unique_lock<std::mutex>& lock);
    void SendOne();
    void Retry(const std::string& why);
    void Report(std::string line, bool warning);
    void SayReports();
    Clock::duration RetryDelay() const;

    CollectorUrl url;
    AnalyticsDiskQueue queue;
    std::unique_ptr<IHttpTransport> transport;
    Settings settings;

    std::mutex mutex;
    std::condition_variable wake;
    // Guarded by mutex.
    bool stopping = false;
    bool finished = false;
    Clock::time_point retryAt{};
    Clock::time_point drainUntil{};
    std::atomic<bool> cancel{false};
    std::atomic<std::uint64_t> delivered{0};
    std::atomic<std::uint64_t> failures{0};
    int failuresInARow = 0; // the worker's own

    // Lines for the engine log, said from the game's thread.
    std::mutex reportMutex;
    std::string reports;
    std::atomic<bool> hasReports{false};

    std::thread worker;
};

} // namespace engine
