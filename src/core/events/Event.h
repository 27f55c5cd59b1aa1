#pragma once
// Event<T>: the base of every concrete event class T (a concrete X derives from Event<X>).
// Each class keeps its own ordered listeners and its Last delivered event for the whole process.
//
//   class LevelStarted : public Nimbo::Event<LevelStarted> { ... };
//   LevelStarted::AddListener<&HomePanel::OnLevelStarted>(this);
//   LevelStarted::Raise(/* payload */);          // or LevelStarted::Invoke(Nimbo::New<LevelStarted>(...))
//
// A listener is identified by (receiver, operation): adding it twice makes it hear each event
// twice, and a removal takes away the most recent matching registration.
#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "src/core/events/AbstractEvent.h"
#include "src/core/events/EventClassInfo.h"
#include "src/core/events/EventQueue.h"

namespace Nimbo {

class EventProcessed;

// Makes an event on the heap, where the bus can share it.
template <class T, class... Args> EventPtr<T> New(Args&&... args) {
    return EventPtr<T>(new T(std::forward<Args>(args)...));
}

namespace Internal {
void ReportListenerFailure(const char* eventName, const char* what);
}

template <class T> class Event : public Internal::AbstractEvent {
public:
    using Callback = void (*)(void* receiver, const T& event);

    const EventClassInfo& ClassInfo() const override { return Info(); }
    static EventClassInfo& Info() {
        static EventClassInfo info{T::ClassName};
        return info;
    }

    // The most recently delivered event of this class; empty until the first delivery.
    static const EventPtr<T>& Last() { return State().last; }

    template <auto Method, class Receiver> static void AddListener(Receiver* receiver) {
        PrepareChange();
        State().listeners.push_back(
            {receiver, &MemberThunk<Method, Receiver>, OperationTag<Method, Receiver>()});
    }
    template <auto Method, class Receiver> static void RemoveListener(Receiver* receiver) {
        Remove(receiver, OperationTag<Method, Receiver>());
    }
    template <void (*Function)(const T&)> static void AddListener() {
        PrepareChange();
        State().listeners.push_back({nullptr, &FunctionThunk<Function>, OperationTag<Function, void>()});
    }
    template <void (*Function)(const T&)> static void RemoveListener() {
        Remove(nullptr, OperationTag<Function, void>());
    }
    static std::size_t ListenerCount() { return State().listeners.size(); }

    // Raises e: queues its delivery, then (for every class but EventProcessed) raises the
    // EventProcessed that reports it.
    static void Invoke(const EventPtr<T>& e);
    void Invoke() const { Invoke(EventPtr<T>(static_cast<const T*>(this))); }
    template <class... Args> static void Raise(Args&&... args) {
        Invoke(New<T>(std::forward<Args>(args)...));
    }

    // Events of one class are recycled through a free list: steady play allocates nothing.
    static void* operator new(std::size_t size) {
        if (size == sizeof(T) && FreeList()) {
            FreeBlock* block = FreeList();
            FreeList() = block->next;
            return block;
        }
        return ::operator new(size < sizeof(FreeBlock) ? sizeof(FreeBlock) : size);
    }
    static void operator delete(void* memory, std::size_t size) {
        if (size == sizeof(T)) {
            auto* block = static_cast<FreeBlock*>(memory);
            block->next = FreeList();
            FreeList() = block;
            return;
        }
        ::operator delete(memory);
    }

protected:
    Event() = default;

private:
    struct Listener {
        void* receiver;
        Callback call;
        const void* operation;
    };
    struct ClassState {
        std::vector<Listener> listeners;
        // The list as it was when the running delivery began, copied only if a listener changes
        // the list during that delivery.
        std::vector<Listener> snapshot;
        bool delivering = false;
        bool snapshotTaken = false;
        EventPtr<T> last;
    };
    struct FreeBlock {
        FreeBlock* next;
    };

    static ClassState& State() {
        static ClassState state;
        return state;
    }
    static FreeBlock*& FreeList() {
        static FreeBlock* head = nullptr;
        return head;
    }

    template <auto Method, class Receiver> static void MemberThunk(void* receiver, const T& event) {
        (static_cast<Receiver*>(receiver)->*Method)(event);
    }
    template <void (*Function)(const T&)> static void FunctionThunk(void*, const T& event) {
        Function(event);
    }
    // One distinct address per (operation, receiver class): the operation's identity.
    template <auto Operation, class Receiver> static const void* OperationTag() {
        static const char tag = 0;
        return &tag;
    }

    // A change during a delivery must not touch the list that delivery is walking.
    static void PrepareChange() {
        ClassState& state = State();
        if (state.delivering && !state.snapshotTaken) {
            state.snapshot.assign(state.listeners.begin(), state.listeners.end());
            state.snapshotTaken = true;
        }
    }

    static void Remove(const void* receiver, const void* operation) {
        PrepareChange();
        auto& listeners = State().listeners;
        for (std::size_t i = listeners.size(); i-- > 0;) {
            if (listeners[i].receiver == receiver && listeners[i].operation == operation) {
                listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    static void Deliver(Internal::AbstractEvent& raw) {
        ClassState& state = State();
        const T& event = static_cast<const T&>(raw);
        // The permanent first listener: Last already holds the event for every real listener.
        state.last = EventPtr<T>(&event);
        // Listeners added or removed during the delivery take effect from the next event: the
        // first change copies the list aside, and the walk goes on over that copy.
        state.delivering = true;
        state.snapshotTaken = false;
        const std::size_t count = state.listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Listener listener = state.snapshotTaken ? state.snapshot[i] : state.listeners[i];
            try {
                listener.call(listener.receiver, event);
            } catch (const std::exception& e) {
                Internal::ReportListenerFailure(T::ClassName, e.what());
            } catch (...) {
                Internal::ReportListenerFailure(T::ClassName, "unknown exception");
            }
        }
        state.delivering = false;
        state.snapshotTaken = false;
    }
};

} // namespace Nimbo

namespace Nimbo {

// Raised by the bus after every other event, carrying it; the analytics layer listens to it alone.
class EventProcessed : public Event<EventProcessed> {
public:
    static constexpr const char* ClassName = "EventProcessed";
    EventProcessed() = default;
    explicit EventProcessed(EventPtr<Internal::AbstractEvent> inner) : InnerEvent(std::move(inner)) {}
    EventPtr<Internal::AbstractEvent> InnerEvent;
};

template <class T> void Event<T>::Invoke(const EventPtr<T>& e) {
    if (!e) return;
    Internal::EventQueue::Queue(*e, &Deliver);
    if constexpr (!std::is_same_v<T, EventProcessed>)
        EventProcessed::Invoke(New<EventProcessed>(EventPtr<Internal::AbstractEvent>(e.get())));
}

} // namespace Nimbo
