#include "src/core/events/EventQueue.h"

namespace Nimbo::Internal {

std::vector<EventQueue::Entry>& EventQueue::Entries() {
    static std::vector<Entry> entries = [] {
        std::vector<Entry> v;
        v.reserve(64);
        return v;
    }();
    return entries;
}

std::size_t& EventQueue::Head() {
    static std::size_t head = 0;
    return head;
}

EventQueue::Observer& EventQueue::ObserverSlot() {
    static Observer observer = nullptr;
    return observer;
}

void EventQueue::Queue(const AbstractEvent& event, Deliver deliver) {
    event.AddReference();
    auto& entries = Entries();
    entries.push_back({const_cast<AbstractEvent*>(&event), deliver});
    if (entries.size() - Head() == 1) ProcessQueue();
}

void EventQueue::ProcessQueue() {
    auto& entries = Entries();
    std::size_t& head = Head();
    while (head < entries.size()) {
        // Copied out: a listener's raise may grow (and move) the vector while this runs.
        Entry entry = entries[head];
        if (Observer observer = ObserverSlot()) observer(*entry.event);
        entry.deliver(*entry.event);
        entry.event->ReleaseReference();
        ++head;
    }
    // Empty again: rewind so the storage is reused without growing.
    entries.clear();
    head = 0;
}

} // namespace Nimbo::Internal
