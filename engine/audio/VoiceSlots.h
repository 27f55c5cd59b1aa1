#pragma once
// The slot table every audio backend keeps its voices in: an id names a slot and the generation
// it was handed out with, so an id of a finished voice never reaches the voice that reuses its slot.
// Voice needs `generation` and `live`.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

template <class Voice> Voice* FindVoice(std::vector<Voice>& voices, VoiceId id) {
    if (!id || id.index >= voices.size()) return nullptr;
    Voice& v = voices[id.index];
    return v.live && v.generation == id.generation ? &v : nullptr;
}

// A free slot, reused before the table grows.
template <class Voice>
std::uint32_t AcquireVoiceSlot(std::vector<Voice>& voices, std::vector<std::uint32_t>& freeList) {
    if (!freeList.empty()) {
        std::uint32_t index = freeList.back();
        freeList.pop_back();
        return index;
    }
    voices.emplace_back();
    return static_cast<std::uint32_t>(voices.size() - 1);
}

} // namespace engine
