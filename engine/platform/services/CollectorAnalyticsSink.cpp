/*
 * Moves records from the caller's thread to an HTTP collector by way of a disk queue. Append
 * stores a record and wakes the worker, which loops between WaitForWork and SendOne: read a batch,
 * post it, and acknowledge it only after a successful response. A failure leaves the batch in the
 * queue and sets retryAt. The worker does not log; its messages collect in `reports` until Append
 * or the destructor writes them out. `mutex` guards the stop and retry state and is released while
 * a batch is being sent.
 */
#include "engine/platform/services/CollectorAnalyticsSink.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* LogName = "CollectorAnalyticsSink";

// Negative spans become zero, so a wait built from one ends at once.
std::chrono::steady_clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::max(seconds, 0.0)));
}

} // namespace

CollectorAnalyticsSink::CollectorAnalyticsSink(CollectorUrl address, std::string queuePath,
                                               std::unique_ptr<IHttpTransport> http, Settings values)
    : url(std::move(address)), queue(std::move(queuePath)), transport(std::move(http)), settings(values) {
    std::string error;
    if (!queue.Open(error)) {
        Log::Error(LogName, error + ": records reach no collector this run");
        // No worker is started, so the destructor has nothing to wait for and only writes out
        // reports.
        return;
    }
    if (std::uint64_t left = queue.PendingBytes())
        Log::Info(LogName, std::to_string(left) + " bytes of records an earlier run left in " +
                               queue.filePath() + " go to " + url.redacted() + " first");
    // Started last, once the queue is open and its leftovers have been measured.
    worker = std::thread([this] { Run(); });
}

CollectorAnalyticsSink::~CollectorAnalyticsSink() {
    if (worker.joinable()) {
        std::unique_lock lock(mutex);
        stopping = true;
        drainUntil = Clock::now() + Seconds(settings.drainSeconds);
        wake.notify_all();
        // The worker sends what it can until the drain time is up; a request still running then
        // is ended, so a hanging collector never holds the game's exit for long.
        if (!wake.wait_until(lock, drainUntil, [this] { return finished; })) cancel = true;
        // Released before the join, because the worker takes this mutex again after a send and
        // could otherwise never finish.
        lock.unlock();
        worker.join();
    }
    // After the join, so the worker's last messages are included.
    SayReports();
}

bool CollectorAnalyticsSink::Append(std::string_view record) {
    // A relaxed read is enough for a hint: the text itself is read under reportMutex, and a report
    // missed here is written by a later call.
    if (hasReports.load(std::memory_order_relaxed)) SayReports();
    if (!queue.Append(record)) return false;
    // Taken and let go, so the worker cannot miss the wake between its check and its wait.
    { std::lock_guard lock(mutex); }
    wake.notify_one();
    return true;
}

void CollectorAnalyticsSink::Run() {
    std::unique_lock lock(mutex);
    while (WaitForWork(lock)) {
        lock.unlock();
        SendOne();
        lock.lock();
    }
    finished = true;
    wake.notify_all();
}

// True when a batch should go now; false when the worker is to stop.
bool CollectorAnalyticsSink::WaitForWork(std::unique_lock<std::mutex>& lock) {
    for (;;) {
        const bool pending = queue.PendingBytes() > 0;
        const Clock::time_point now = Clock::now();
        // When stopping, the worker does not sit out a retry delay: with 2 seconds of drain time
        // and a retry due in 5, it ends now and the records stay in the file for the next run.
        if (stopping) return pending && now < drainUntil && now >= retryAt;
        if (pending && now >= retryAt) {
            // A moment for the records that come with this one (a level's end brings several).
            wake.wait_for(lock, Seconds(settings.gatherSeconds), [this] { return stopping; });
            return true;
        }
        // Neither wait has a condition of its own. Any wake-up, even a spurious one, goes round
        // the loop and tests everything again.
        if (pending)
            wake.wait_until(lock, retryAt);
        else
            wake.wait(lock);
    }
}

void CollectorAnalyticsSink::SendOne() {
    AnalyticsDiskQueue::Batch batch;
    if (!queue.NextBatch(batch, settings.batchRecords, settings.batchBytes)) {
        // The bytes are still pending, so without this delay the worker would come straight back
        // and spin.
        Retry("the queue could not be read");
        return;
    }
    if (batch.skipped > 0)
        Report(std::to_string(batch.skipped) + " line(s) of " + queue.filePath() + " are no record: skipped",
               true);
    HttpResponse response;
    // A batch of nothing but skipped lines is not posted, yet it is acknowledged below, or the
    // same lines would come up again each time.
    if (batch.records > 0) {
        double seconds = settings.requestSeconds;
        {
            std::lock_guard lock(mutex);
            // With a 10-second request limit and 1.5 seconds of drain time left, the request gets
            // 1.5. If the time has already run out, the 0.001 floor keeps the limit positive. A
            // request begun before the stop keeps its full limit and is ended through `cancel`.
            if (stopping)
                seconds = std::min(seconds, std::chrono::duration<double>(drainUntil - Clock::now()).count());
        }
        response =
            transport->Post({url.full(), "application/json", batch.body, std::max(seconds, 0.001), &cancel});
        if (!response.Succeeded()) {
            // A status of zero means there is no HTTP code to quote, so the transport's own error
            // text is used.
            Retry(response.status ? "HTTP " + std::to_string(response.status) : response.error);
            return;
        }
    }
    std::string error;
    if (!queue.Acknowledge(batch, error)) {
        // Sent but not marked: it goes again, and its ids tell the collector so.
        Retry(error);
        return;
    }
    delivered += batch.records;
    if (failuresInARow > 0) Report("the collector at " + url.redacted() + " takes records again", false);
    failuresInARow = 0;
    std::lock_guard lock(mutex);
    // A time point in the past, so the next pending batch is not held back by an old delay.
    retryAt = {};
}

// Locks the mutex itself, so the caller must not hold it.
void CollectorAnalyticsSink::Retry(const std::string& why) {
    ++failures;
    // Only the first failure in a row is reported. The count goes up before RetryDelay reads it,
    // so the first failure asks for RetrySeconds(1) and the third for RetrySeconds(3).
    if (failuresInARow++ == 0)
        Report("the collector at " + url.redacted() + " did not take the records (" + why +
                   "); they wait in " + queue.filePath() + " and are sent again later",
               true);
    std::lock_guard lock(mutex);
    retryAt = Clock::now() + RetryDelay();
}

CollectorAnalyticsSink::Clock::duration CollectorAnalyticsSink::RetryDelay() const {
    return Seconds(settings.RetrySeconds(failuresInARow));
}

void CollectorAnalyticsSink::Report(std::string line, bool warning) {
    std::lock_guard lock(reportMutex);
    // One letter for the level, then the text, then a newline that ends the entry; SayReports
    // splits on exactly this form.
    reports += warning ? 'W' : 'I';
    reports += line;
    reports += '\n';
    hasReports = true;
}

void CollectorAnalyticsSink::SayReports() {
    std::string lines;
    {
        std::lock_guard lock(reportMutex);
        // Swapped out under the lock so that the worker is not blocked while the lines are logged.
        lines.swap(reports);
        hasReports = false;
    }
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t end = lines.find('\n', start);
        // Drops the level letter and the newline: for "Wab\n" at start 0, end is 3 and the text is
        // the 2 characters from index 1.
        std::string_view text = std::string_view(lines).substr(start + 1, end - start - 1);
        if (lines[start] == 'W')
            Log::Warning(LogName, text);
        else
            Log::Info(LogName, text);
        start = end + 1;
    }
}

} // namespace engine
