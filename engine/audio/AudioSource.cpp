/*
 * Drives one reusable main voice and a bounded list of one-shot voices on the current backend.
 * Volume, pitch, mute and looping are stored in the source and pushed to the voices that exist, so
 * they outlive any voice. Voice ids hold only for the backend epoch they were made in: operations
 * that change voices go through Refresh first, while the const queries ask Stale. MainVoice
 * creates the main voice when Play or SetTime first needs it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioBackend& AudioSource::Backend() {
    return AudioSystem::Instance().backend();
}

// The old ids are forgotten without being destroyed, because their voices went when the epoch
// changed. A new source has epoch 0 and the system starts at 1, so the first call also passes
// through here, with nothing to lose.
void AudioSource::Refresh() {
    std::uint32_t now = AudioSystem::Instance().epoch();
    if (epoch == now) return;
    epoch = now;
    voice = {};
    oneShotCount = 0;
    seekPending = false;
}

// Gives an empty id when there is no clip. The voice is made without release on completion so that
// it can be replayed, and a new voice knows none of the stored settings, so they are sent at once.
VoiceId AudioSource::MainVoice() {
    Refresh();
    if (!voice && mainClip) {
        AudioBackend& b = Backend();
        voice = b.CreateVoice(mainClip, false);
        b.SetGain(voice, GainFor(1));
        b.SetPitch(voice, pitchValue);
        b.SetLooping(voice, looping);
    }
    return voice;
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("AudioSource",
                 std::string(what) + " on a disabled audio source ('" + gameObject()->name + "') is ignored");
    return false;
}

void AudioSource::SetClip(AudioClipHandle value) {
    // Setting the same clip again leaves its playback undisturbed.
    if (value == mainClip) return;
    Refresh();
    // A voice is tied to its clip at creation, so a new clip needs a new voice. One-shots play on,
    // and the new clip waits for Play.
    if (voice) Backend().DestroyVoice(voice);
    voice = {};
    seekPending = false;
    mainClip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    gainValue = std::clamp(value, 0.0f, 1.0f);
    PushGain();
}

void AudioSource::SetMute(bool value) {
    muted = value;
    PushGain();
}

// Each one-shot keeps its own scale so that its gain can be worked out afresh: volume 0.5 with
// scale 0.8 gives 0.4.
void AudioSource::PushGain() {
    Refresh();
    AudioBackend& b = Backend();
    if (voice) b.SetGain(voice, GainFor(1));
    for (int i = 0; i < oneShotCount; ++i)
        b.SetGain(oneShots[i].voice, GainFor(oneShots[i].scale));
}

void AudioSource::SetPitch(float value) {
    pitchValue = std::max(0.0f, value);
    Refresh();
    AudioBackend& b = Backend();
    if (voice) b.SetPitch(voice, pitchValue);
    for (int i = 0; i < oneShotCount; ++i)
        b.SetPitch(oneShots[i].voice, pitchValue);
}

void AudioSource::SetLoop(bool value) {
    looping = value;
    Refresh();
    if (voice) Backend().SetLooping(voice, looping);
}

void AudioSource::Play() {
    if (!mainClip || !CanPlay("Play")) return;
    VoiceId v = MainVoice();
    AudioBackend& b = Backend();
    // A paused voice resumes and a pending seek is kept; in other cases the clip rewinds, so Play
    // on a sounding clip restarts it.
    if (!b.IsPaused(v) && !seekPending) b.SetPosition(v, 0);
    seekPending = false;
    b.Play(v);
}

void AudioSource::Stop() {
    Refresh();
    AudioBackend& b = Backend();
    // The main voice is stopped but kept, ready for the next Play.
    if (voice) b.Stop(voice);
    // One-shots are fire and forget: a stopped one is done for good.
    for (int i = 0; i < oneShotCount; ++i)
        b.DestroyVoice(oneShots[i].voice);
    oneShotCount = 0;
    seekPending = false;
}

void AudioSource::Pause() {
    Refresh();
    AudioBackend& b = Backend();
    if (voice) b.Pause(voice);
    for (int i = 0; i < oneShotCount; ++i)
        b.Pause(oneShots[i].voice);
}

void AudioSource::UnPause() {
    Refresh();
    AudioBackend& b = Backend();
    // Without the paused test, UnPause would start a voice that had been stopped or had finished.
    if (voice && b.IsPaused(voice)) b.Play(voice);
    for (int i = 0; i < oneShotCount; ++i)
        if (b.IsPaused(oneShots[i].voice)) b.Play(oneShots[i].voice);
}

// Packs the surviving one-shots to the front in their old order. That keeps the oldest at index 0,
// where PlayOneShot looks for the one to cut off.
void AudioSource::PruneOneShots() {
    AudioBackend& b = Backend();
    int kept = 0;
    for (int i = 0; i < oneShotCount; ++i) {
        if (b.IsPlaying(oneShots[i].voice) || b.IsPaused(oneShots[i].voice))
            oneShots[kept++] = oneShots[i];
        else
            b.DestroyVoice(oneShots[i].voice); // a no-op when the backend already released it
    }
    oneShotCount = kept;
}

void AudioSource::PlayOneShot(AudioClipHandle oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource", "PlayOneShot was given no clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    Refresh();
    // Finished one-shots must go before the limit is tested, or they could cost a sounding one its
    // place.
    PruneOneShots();
    AudioBackend& b = Backend();
    if (oneShotCount == MaxOneShots) {
        b.DestroyVoice(oneShots[0].voice);
        // The list is full here, so moving the whole array down by one frees exactly the last
        // slot.
        std::move(oneShots.begin() + 1, oneShots.end(), oneShots.begin());
        --oneShotCount;
    }
    // There is no upper limit: scale 2 at volume 0.5 gives a gain of 1.
    float scale = std::max(0.0f, volumeScale);
    VoiceId v = b.CreateVoice(std::move(oneShot), true);
    b.SetGain(v, GainFor(scale));
    b.SetPitch(v, pitchValue);
    b.Play(v);
    oneShots[oneShotCount++] = OneShot{v, scale};
}

// Lets const queries treat outdated ids as silent without clearing them, which only Refresh does.
bool AudioSource::Stale() const {
    return epoch != AudioSystem::Instance().epoch();
}

bool AudioSource::isPlaying() const {
    if (Stale()) return false;
    const AudioBackend& b = AudioSystem::Instance().backend();
    if (voice && b.IsPlaying(voice)) return true;
    for (int i = 0; i < oneShotCount; ++i)
        if (b.IsPlaying(oneShots[i].voice)) return true;
    return false;
}

float AudioSource::time() const {
    if (Stale() || !voice) return 0.0f;
    return static_cast<float>(AudioSystem::Instance().backend().Position(voice));
}

void AudioSource::SetTime(float seconds) {
    VoiceId v = MainVoice();
    if (!v) return;
    AudioBackend& b = Backend();
    b.SetPosition(v, std::max(0.0f, seconds));
    // Play would rewind a stopped voice, so the flag tells it to start from the position set here.
    // Playing and paused voices keep their position anyway.
    if (!b.IsPlaying(v) && !b.IsPaused(v)) seekPending = true;
}

void AudioSource::OnEnable() {
    if (playOnAwake && mainClip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// Can run twice, from OnDestroy and again from the destructor: the second pass finds an empty id
// and a count of zero.
void AudioSource::ReleaseVoices() {
    Refresh();
    AudioBackend& b = Backend();
    if (voice) b.DestroyVoice(voice);
    for (int i = 0; i < oneShotCount; ++i)
        b.DestroyVoice(oneShots[i].voice);
    voice = {};
    oneShotCount = 0;
}

void AudioSource::OnDestroy() {
    ReleaseVoices();
}

AudioSource::~AudioSource() {
    ReleaseVoices();
}

} // namespace engine
