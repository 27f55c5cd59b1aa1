#pragma once
// The process-wide first-in first-out queue of deliveries. An entry stays at the head while it
// runs, so an event raised by a listener finds the queue busy, waits behind, and its raiser
// returns at once: deliveries never nest, and the first raiser returns only when the whole
// cascade has been delivered.
#include <cstddef>
#include <vector>

#include "src/core/events/AbstractEvent.h"

namespace Nimbo::Internal {

class EventQueue {
public:
    using Deliver = void (*)(AbstractEvent&);
    // Observes every delivery as it starts (the trace); nullptr when nobody watches.
    using Observer = void (*)(const AbstractEvent&);

    // Takes one reference on the event until it has been delivered.
    static void Queue(const AbstractEvent& event, Deliver deliver);
    static bool IsEmpty() { return Head() == Entries().size(); }
    static void SetObserver(Observer observer) { ObserverSlot() = observer; }

private:
    struct Entry {
        AbstractEvent* event;
        Deliver deliver;
    };
    static void ProcessQueue();
    static std::vector<Entry>& Entries();
    static std::size_t& Head();
    static Observer& ObserverSlot();
};

} // namespace Nimbo::Internal
