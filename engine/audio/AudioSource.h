#pragma once
// Plays clips on its object. Play() plays `clip` (looping if set); PlayOneShot() fires a clip on a
// voice of its own, so several overlap with each other and with the main clip. isPlaying() is true
// while the clip or any one-shot is still sounding; time runs at real time times pitch, also
// while muted (mute only silences). Volume, pitch and mute apply to the one-shots still playing.
// Disabling the source (or deactivating its object) stops everything; enabling it plays the clip
// again when playOnAwake is set.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    // One-shots beyond this many at once cut off the oldest.
    static constexpr int MaxOneShots = 16;

    bool playOnAwake = true;

    const AudioClipHandle& clip() const { return mainClip; }
    // Changing the clip stops the old one.
    void SetClip(AudioClipHandle value);
    float volume() const { return gainValue; }
    // Clamped to [0, 1].
    void SetVolume(float value);
    float pitch() const { return pitchValue; }
    // Below 0 counts as 0 (frozen).
    void SetPitch(float value);
    bool mute() const { return muted; }
    void SetMute(bool value);
    bool loop() const { return looping; }
    void SetLoop(bool value);

    // From the start, or from where SetTime put it; after Pause() it resumes instead.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClipHandle oneShot, float volumeScale = 1);

    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~AudioSource() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioBackend& Backend();
    // Forgets voice ids made before the backend dropped its voices.
    void Refresh();
    bool Stale() const;
    VoiceId MainVoice();
    float GainFor(float scale) const { return muted ? 0.0f : gainValue * scale; }
    void PushGain();
    void PruneOneShots();
    void ReleaseVoices();
    bool CanPlay(const char* what) const;

    AudioClipHandle mainClip;
    float gainValue = 1;
    float pitchValue = 1;
    bool muted = false;
    bool looping = false;
    bool seekPending = false;
    VoiceId voice;
    std::array<OneShot, MaxOneShots> oneShots{};
    int oneShotCount = 0;
    std::uint32_t epoch = 0;
};

} // namespace engine
