#pragma once
// The event queue takes one observer of its deliveries, and more than one tool watches them (the
// trace writes each one, the script waits for some): this observer hands every delivery to each
// watcher added here, in the order added. The room is fixed, so a delivery never allocates.
#include <array>
#include <cstddef>

namespace Nimbo::Internal {
class AbstractEvent;
}

class BusObservers {
public:
    using Watch = void (*)(void* context, const Nimbo::Internal::AbstractEvent& event);
    static constexpr std::size_t Capacity = 4;

    // False when the room is full. The first watcher installs the observer on the queue.
    static bool Add(Watch watch, void* context);
    // The last watcher to go takes the observer off the queue. Removing one never added is harmless.
    static void Remove(Watch watch, void* context);
    static std::size_t Count() { return count; }

private:
    struct Watcher {
        Watch watch;
        void* context;
    };
    static void Deliver(const Nimbo::Internal::AbstractEvent& event);

    static inline std::array<Watcher, Capacity> watchers{};
    static inline std::size_t count = 0;
};
