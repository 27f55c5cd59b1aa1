/*
 * Fans the queue's single observer out to an array of callback and context pairs, with the live
 * ones packed into the first `count` slots.
 */
#include "BusObservers.h"

#include "src/core/events/EventQueue.h"

bool BusObservers::Add(Watch watch, void* context) {
    if (count == Capacity) return false;
    watchers[count++] = {watch, context};
    if (count == 1) Nimbo::Internal::EventQueue::SetObserver(&BusObservers::Deliver);
    return true;
}

void BusObservers::Remove(Watch watch, void* context) {
    for (std::size_t i = 0; i < count; ++i) {
        // Callback and context together identify a watcher. Only the first match goes, so a pair
        // added twice needs two removals.
        if (watchers[i].watch != watch || watchers[i].context != context) continue;
        // Shifted, not swapped: the others keep their order.
        for (std::size_t j = i + 1; j < count; ++j)
            watchers[j - 1] = watchers[j];
        if (--count == 0) Nimbo::Internal::EventQueue::SetObserver(nullptr);
        return;
    }
}

void BusObservers::Deliver(const Nimbo::Internal::AbstractEvent& event) {
    for (std::size_t i = 0; i < count; ++i)
        watchers[i].watch(watchers[i].context, event);
}
