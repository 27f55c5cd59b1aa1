#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

void Object::GrowSlots() {
    // The last table is never freed: handles held by other statics may be resolved during exit.
    std::uint32_t capacity = slotCapacity < 1024 ? 1024 : slotCapacity * 2;
    auto* table = new Slot[capacity];
    for (std::uint32_t i = 0; i < slotCount; ++i)
        table[i] = slotTable[i];
    if (slotTable != &firstSlot) delete[] slotTable;
    slotTable = table;
    slotCapacity = capacity;
}

Object::Object() : instanceId(nextInstanceId++) {
    if (firstFreeSlot != 0) {
        // The most recently freed slot first: its line is likely still in the cache.
        slot = firstFreeSlot;
        firstFreeSlot = slotTable[slot].nextFree;
    } else {
        if (slotCount == slotCapacity) GrowSlots();
        slot = slotCount++;
        slotTable[slot].generation = 0;
    }
    slotTable[slot].object = this;
}

Object::~Object() {
    Slot& entry = slotTable[slot];
    entry.object = nullptr;
    ++entry.generation; // every handle to this object now reads as empty
    entry.nextFree = firstFreeSlot;
    firstFreeSlot = slot;
}

} // namespace engine
