#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

std::vector<Object::Slot>& Object::Slots() {
    // Slot 0 has a generation no handle can carry, so a default Ref never resolves. Never freed:
    // objects owned by other statics may still be destroyed during exit.
    static auto* slots = new std::vector<Slot>{Slot{nullptr, 0xFFFFFFFFu}};
    return *slots;
}

std::vector<std::uint32_t>& Object::FreeSlots() {
    static auto* free = new std::vector<std::uint32_t>();
    return *free;
}

Object::Object() : instanceId(nextInstanceId++) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot].object = this;
}

Object::~Object() {
    Slot& entry = Slots()[slot];
    entry.object = nullptr;
    ++entry.generation; // every handle to this object now reads as empty
    FreeSlots().push_back(slot);
}

std::uint32_t Object::SlotGeneration() const {
    return Slots()[slot].generation;
}

} // namespace engine
