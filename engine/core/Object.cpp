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

std::vector<std::uint32_t>& Object::FreeSlots() {
    static auto* free = new std::vector<std::uint32_t>();
    return *free;
}

Object::Object() : instanceId(nextInstanceId++) {
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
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
    FreeSlots().push_back(slot);
}


} // namespace engine
