#pragma once
// A backend without a device that keeps time: voices advance by real time times pitch, end when
// their clip has run out (or wrap when looping) and report what a device would have been told.
// Headless games hear nothing but behave the same. The extra getters let tests see the gain and
// pitch a source handed down.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    const char* Name() const override { return "null"; }

    VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip, bool releaseWhenDone) override;
    void DestroyVoice(VoiceId voice) override;
    void DestroyAllVoices() override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLooping(VoiceId voice, bool loop) override;
    void SetPosition(VoiceId voice, double seconds) override;
    double Position(VoiceId voice) const override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void SetListenerGain(float gain) override { listenerGain = gain; }
    void SetListenerPaused(bool paused) override { listenerPaused = paused; }
    void Update(double realDeltaSeconds) override;

    // -1 for a voice that does not exist.
    float Gain(VoiceId voice) const;
    float Pitch(VoiceId voice) const;
    // What the listener would hear from the voice: its gain times the listener's, 0 unless playing.
    float AudibleGain(VoiceId voice) const;
    // The sum of AudibleGain over every voice: 0 means nothing can be heard.
    float TotalAudibleGain() const;
    float ListenerGain() const { return listenerGain; }
    bool ListenerPaused() const { return listenerPaused; }
    int LiveVoiceCount() const;
    int PlayingVoiceCount() const;

private:
    enum class State : std::uint8_t { Stopped, Playing, Paused };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::uint32_t generation = 1;
        bool live = false;
        bool releaseWhenDone = false;
        bool loop = false;
        State state = State::Stopped;
        double position = 0;
        float gain = 1;
        float pitch = 1;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Free(std::uint32_t index);

    std::vector<Voice> voices;
    std::vector<std::uint32_t> freeList;
    float listenerGain = 1;
    bool listenerPaused = false;
};

} // namespace engine
