/*
 * Delivers records without a thread: Append adds them to the in-memory `queue` and saves it, and
 * Pump, called every frame, posts them one batch at a time. The queue holds newline-ended records,
 * oldest first, and a batch is a copy of its front. Finish erases that front only after a 2xx
 * answer; Retry leaves it and sets a wait. A page closed between the answer and the save therefore
 * sends the batch again, which the record ids make recognisable.
 */
#include "engine/platform/services/PolledCollectorAnalyticsSink.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/services/AnalyticsDiskQueue.h"

namespace engine {
namespace {

constexpr const char* LogName = "PolledCollectorAnalyticsSink";

bool IsRecord(std::string_view line) {
    return !AnalyticsDiskQueue::IdOf(line).empty();
}

} // namespace

PolledCollectorAnalyticsSink::PolledCollectorAnalyticsSink(CollectorUrl address,
                                                           std::unique_ptr<IAnalyticsQueueStore> queueStore,
                                                           std::unique_ptr<IAsyncHttpTransport> http,
                                                           Settings values)
    : url(std::move(address)), store(std::move(queueStore)), transport(std::move(http)), settings(values) {
    Load();
}

// Keeps the records an earlier page left; a line that is no record (edited by hand) is dropped,
// since without its id a repeat could not be told apart.
void PolledCollectorAnalyticsSink::Load() {
    std::string text, error;
    if (!store->Load(text, error)) {
        Log::Error(LogName, error + ": the records an earlier visit left there stay there");
        return;
    }
    std::size_t skipped = 0, records = 0;
    for (std::size_t start = 0; start < text.size();) {
        // A last line without a newline gives npos, which min turns into the text's size; `start`
        // then passes the end and the loop stops.
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        if (!IsRecord(line)) {
            skipped += !line.empty();
            continue;
        }
        queue.append(line).push_back('\n');
        ++records;
    }
    if (skipped > 0) {
        Log::Warning(LogName, std::to_string(skipped) + " line(s) of " + store->Description() +
                                  " are no record: dropped");
        // Writes the cleaned queue back, so the next visit does not find the same lines again.
        Save();
    }
    if (records > 0)
        Log::Info(LogName, std::to_string(records) + " record(s) an earlier visit left in " +
                               store->Description() + " go to " + url.redacted() + " first");
}

bool PolledCollectorAnalyticsSink::Append(std::string_view record) {
    if (record.find('\n') != std::string_view::npos || !IsRecord(record)) return false;
    // The extra 1 is the newline. A refused record leaves the queue untouched, and the warning
    // comes once until a delivery clears `fullReported`.
    if (queue.size() + record.size() + 1 > settings.queueBytes) {
        if (!fullReported)
            Log::Warning(LogName, "the queue in " + store->Description() + " is full (" +
                                      std::to_string(queue.size()) +
                                      " bytes): new records are dropped until the collector at " +
                                      url.redacted() + " takes some");
        fullReported = true;
        return false;
    }
    queue.append(record).push_back('\n');
    // A failed save does not refuse the record: it is in `queue` and still goes out while the page
    // lives.
    Save();
    return true;
}

void PolledCollectorAnalyticsSink::Pump(double now) {
    if (inFlight) {
        HttpResponse response;
        if (transport->Poll(response)) Finish(response, now);
        return;
    }
    if (queue.empty() || now < retryAt) return;
    // Negative means no gathering is under way. The time runs from the first Pump that finds
    // sendable records, not from Append: with gatherSeconds 0.5 and records first seen at 10, the
    // batch starts at the first Pump from 10.5 on. After a failure it begins anew once `retryAt`
    // has passed.
    if (pendingSince < 0) pendingSince = now;
    if (now - pendingSince >= settings.gatherSeconds) StartBatch(now);
}

// The first records of the queue, at most batchRecords and about batchBytes (a single longer
// record still goes alone).
void PolledCollectorAnalyticsSink::StartBatch(double now) {
    pendingSince = -1;
    body.assign(1, '[');
    // Counts bytes of the queue, newlines included, because Finish erases exactly this many.
    batchBytes = 0;
    batchRecords = 0;
    while (batchBytes < queue.size() && batchRecords < settings.batchRecords) {
        // Always finds a newline, since Load and Append end every record with one.
        const std::size_t end = queue.find('\n', batchBytes);
        // Leaves out the comma and closing bracket: with a limit of 100 and 61 bytes in `body`, a
        // 39-byte record is still taken and the body ends at 102.
        if (batchRecords > 0 && end - batchBytes + body.size() > settings.batchBytes) break;
        if (batchRecords++ > 0) body.push_back(',');
        body.append(queue, batchBytes, end - batchBytes);
        batchBytes = end + 1;
    }
    body.push_back(']');
    HttpResponse failure;
    // The full address is used only here; messages take the redacted one. A request that cannot
    // start counts as a failed post.
    if (!transport->Start({url.full(), "application/json", body, settings.requestSeconds, nullptr},
                          failure)) {
        Retry(failure.error, now);
        return;
    }
    inFlight = true;
}

void PolledCollectorAnalyticsSink::Finish(const HttpResponse& response, double now) {
    inFlight = false;
    if (!response.Succeeded()) {
        // Status 0 means no answer came, so the transport's own reason is given instead.
        Retry(response.status ? "HTTP " + std::to_string(response.status) : response.error, now);
        return;
    }
    // Records appended while the request ran lie after the batch and stay.
    queue.erase(0, batchBytes);
    fullReported = false;
    Save();
    delivered += batchRecords;
    if (failuresInARow > 0) Log::Info(LogName, "the collector at " + url.redacted() + " takes records again");
    failuresInARow = 0;
    retryAt = 0;
}

void PolledCollectorAnalyticsSink::Retry(const std::string& why, double now) {
    ++failures;
    if (failuresInARow++ == 0)
        Log::Warning(LogName, "the collector at " + url.redacted() + " did not take the records (" + why +
                                  "); they wait in " + store->Description() + " and are sent again later");
    // The count is already raised, so the first failure passes 1. With CollectorPacing's defaults
    // the waits are 1, 2, 4 seconds and so on, and the seventh is held to 60 instead of 64.
    retryAt = now + settings.RetrySeconds(failuresInARow);
}

// Stores the whole queue each time, so one success makes up for earlier failed saves. `saveFailed`
// keeps the last outcome, so the log speaks only when it changes.
void PolledCollectorAnalyticsSink::Save() {
    std::string error;
    const bool saved = store->Save(queue, error);
    if (!saved && !saveFailed)
        Log::Warning(LogName,
                     error + ": the records not sent yet are lost if the page closes before they go");
    if (saved && saveFailed) Log::Info(LogName, store->Description() + " keeps the records again");
    saveFailed = !saved;
}

} // namespace engine
