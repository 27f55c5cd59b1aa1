#pragma once
// The root of every event, and the shared handle that keeps an event alive while the queue, its
// class's Last, an EventProcessed or a listener holds it. The count lives in the event itself,
// so sharing costs no allocation.
#include <cstdint>
#include <utility>

namespace Nimbo {

struct EventClassInfo;

namespace Internal {

class AbstractEvent {
public:
    virtual ~AbstractEvent() = default;
    // The concrete class: its name and, once registered, its fields for traces and analytics.
    virtual const EventClassInfo& ClassInfo() const = 0;

    void AddReference() const { ++references; }
    void ReleaseReference() const {
        if (--references == 0) delete this;
    }

protected:
    AbstractEvent() = default;
    AbstractEvent(const AbstractEvent&) : references(0) {}
    AbstractEvent& operator=(const AbstractEvent&) { return *this; }

private:
    mutable std::int32_t references = 0;
};

} // namespace Internal

template <class T> class EventPtr {
public:
    EventPtr() = default;
    EventPtr(std::nullptr_t) {}
    explicit EventPtr(const T* event) : pointer(const_cast<T*>(event)) {
        if (pointer) pointer->AddReference();
    }
    EventPtr(const EventPtr& other) : EventPtr(other.pointer) {}
    EventPtr(EventPtr&& other) noexcept : pointer(std::exchange(other.pointer, nullptr)) {}
    template <class U> EventPtr(const EventPtr<U>& other) : EventPtr(static_cast<const T*>(other.get())) {}
    ~EventPtr() {
        if (pointer) pointer->ReleaseReference();
    }
    EventPtr& operator=(EventPtr other) noexcept {
        std::swap(pointer, other.pointer);
        return *this;
    }

    T* get() const { return pointer; }
    T* operator->() const { return pointer; }
    T& operator*() const { return *pointer; }
    explicit operator bool() const { return pointer != nullptr; }
    friend bool operator==(const EventPtr& a, const EventPtr& b) { return a.pointer == b.pointer; }
    friend bool operator==(const EventPtr& a, std::nullptr_t) { return a.pointer == nullptr; }

private:
    T* pointer = nullptr;
};

} // namespace Nimbo
