/*
 * Sorts each AdFinished event into an Answer for the subscribed owner, using the placement name
 * and the pending flag.
 */
#include "src/ads/AdExchange.h"

#include <string>

#include "src/core/events/AdFinished.h"
#include "src/core/events/AdRequested.h"

void AdExchange::Subscribe(void* listener, Handler answer) {
    Stop();
    owner = listener;
    handler = answer;
    AdFinished::AddListener<&AdExchange::OnAdFinished>(this);
}

void AdExchange::Stop() {
    if (!handler) return;
    AdFinished::RemoveListener<&AdExchange::OnAdFinished>(this);
    owner = nullptr;
    handler = nullptr;
}

void AdExchange::Request(AdType type) {
    // Set before the raise, so an answer that arrives during it finds the request pending.
    pending = true;
    AdRequested::Raise(type, std::string(sourceId ? sourceId : ""));
}

void AdExchange::OnAdFinished(const AdFinished& e) {
    Answer answer = Answer::Elsewhere;
    if (!sourceId || e.SourceId == sourceId) {
        if (!pending)
            answer = Answer::Unasked;
        else
            answer = e.AdResult == AdResult::Watched ? Answer::Watched : Answer::NotWatched;
        // Cleared before the handler runs, so a new Request made there stays pending.
        pending = false;
    }
    handler(owner, answer, e);
}
