/*
 * Keeps the queue's text in a single storage item and turns storage statuses into a success flag
 * with a readable error, which is written only on failure.
 */
#include "engine/platform/web/LocalStorageAnalyticsQueue.h"

namespace engine {

bool LocalStorageAnalyticsQueue::Load(std::string& text, std::string& error) {
    text.clear();
    const DocumentStorage::Status status = storage.Read(item, text);
    // No item yet is a normal first start: it succeeds with the empty text set above.
    if (status == DocumentStorage::Status::Ok || status == DocumentStorage::Status::Missing) return true;
    error = Problem(status);
    return false;
}

bool LocalStorageAnalyticsQueue::Save(std::string_view text, std::string& error) {
    const DocumentStorage::Status status = storage.Write(item, text);
    if (status == DocumentStorage::Status::Ok) return true;
    error = Problem(status);
    return false;
}

// Every status but Full gets the second wording.
std::string LocalStorageAnalyticsQueue::Problem(DocumentStorage::Status status) const {
    return Description() + (status == DocumentStorage::Status::Full ? ": the browser's storage is full"
                                                                    : ": the browser does not allow storage");
}

} // namespace engine
