#pragma once
// Base of every engine object that game code may hold a reference to, and the weak handle Ref<T>.
// A Ref names its object by slot and generation, so it reads as empty once the object is gone
// without any reference counting on the hot path.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ObjectPool.h"

namespace engine {

class Destruction;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Scene objects come and go by the thousand when a level loads: they live in free lists.
    static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept {
        ObjectPool::Release(memory, size);
    }

    // Unique for the life of the process; never reused.
    std::uint64_t GetInstanceID() const { return instanceId; }
    std::uint32_t SlotIndex() const { return slot; }
    std::uint32_t SlotGeneration() const { return slotTable[slot].generation; }

    // True from Destroy() until the object is gone at the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }

    // Looks a slot up; nullptr when the generation no longer matches (the object was destroyed).
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
        const Slot& entry = slotTable[slot];
        return entry.generation == generation ? entry.object : nullptr;
    }

    // Marking an object as on its way out is the destruction's alone.
    class DestructionAccess {
        friend class Destruction;
        static void MarkPending(Object& object) { object.destroyPending = true; }
    };

private:
    bool destroyPending = false;

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
        std::uint32_t nextFree = 0; // while free: the next free slot, 0 ending the list
    };
    // Every handle resolves through this table, so it is a plain array read without a guard.
    // Slot 0 has a generation no handle can carry, so a default Ref never resolves; the table
    // starts as that one constant slot, which makes it valid before any static constructor.
    static inline Slot firstSlot{nullptr, 0xFFFFFFFFu, 0};
    static inline Slot* slotTable = &firstSlot;
    static inline std::uint32_t slotCount = 1;
    static inline std::uint32_t slotCapacity = 1;
    static inline std::uint32_t firstFreeSlot = 0; // 0: none free
    static void GrowSlots();

    std::uint64_t instanceId;
    std::uint32_t slot;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            slot = object->SlotIndex();
            generation = object->SlotGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        // static_cast is sound: a Ref<T> is only ever made from a T*.
        return static_cast<T*>(Object::Resolve(slot, generation));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // An empty handle and a handle to a destroyed object are both "missing".
    bool IsMissing() const { return get() == nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    // Slot 0 is reserved and never resolves.
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

} // namespace engine
