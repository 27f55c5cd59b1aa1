#pragma once
// Owns the audio backend and moves it on once per frame (end of frame, by real time). It makes
// itself on first use, with a NullAudioBackend, and joins the runtime's frame, so a headless game
// needs no setup; the platform swaps in a device backend with SetBackend.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/FrameSystem.h"

namespace engine {

class AudioSystem : public FrameSystem {
public:
    FramePhase phase() const override { return FramePhase::Audio; }
    static AudioSystem& Instance();

    AudioBackend& backend() { return *device; }
    // Every voice of the old backend is gone; sources make new voices when next played.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Grows whenever all voices were dropped, so sources know their voice ids are stale.
    std::uint32_t epoch() const { return voiceEpoch; }

    void EndFrame() override;
    void Reset() override;

private:
    AudioSystem();
    std::unique_ptr<AudioBackend> device;
    std::uint32_t voiceEpoch = 1;
    float sentVolume = -1;
    bool sentPause = false;
};

} // namespace engine
