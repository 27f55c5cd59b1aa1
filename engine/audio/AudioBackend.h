#pragma once
// The one interface between audio sources and a sound device. A voice plays one clip; sources
// own their voices and steer them through this interface. The OpenAL backend implements it on
// desktop and in the browser; NullAudioBackend keeps the same time headless.
//
// Conventions every backend follows:
// - Voice ids carry a generation: once a voice is destroyed (or, for a voice made with
//   releaseWhenDone, once it has finished) its id reads as stopped and every call on it is a no-op.
// - Stop rewinds to the start; a voice that plays to its end (not looping) stops and rewinds too.
// - Positions are seconds into the clip; pitch scales how fast the position advances.
// - The listener gain multiplies every voice's gain; a paused listener holds every voice.
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    // A stopped voice at position 0, gain 1, pitch 1, not looping.
    virtual VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip, bool releaseWhenDone) = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    virtual void DestroyAllVoices() = 0;

    // Plays from the current position (so after Pause it resumes).
    virtual void Play(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLooping(VoiceId voice, bool loop) = 0;
    virtual void SetPosition(VoiceId voice, double seconds) = 0;

    virtual double Position(VoiceId voice) const = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;

    virtual void SetListenerGain(float gain) = 0;
    virtual void SetListenerPaused(bool paused) = 0;

    // Once per frame with the real time that passed. A device backend polls its device here; the
    // null backend moves its voices on.
    virtual void Update(double realDeltaSeconds) = 0;
};

} // namespace engine
