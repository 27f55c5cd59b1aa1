/*
 * Keeps the mute flag of one audio source in step with a setting and with ads, while derived
 * classes say which source and which setting. A derived class that overrides Awake or OnDestroy
 * has to call the base version, or the mute no longer follows the events.
 */
#include "src/feedback/SoundPlayer.h"

#include "engine/audio/AudioSource.h"
#include "src/core/events/AdFinished.h"
#include "src/core/events/AdStarted.h"
#include "src/core/events/SavableChanged.h"

void SoundPlayer::Awake() {
    // The source must be stored first: AdjustVolume does nothing without one.
    audioSource = PrepareSource();
    AdjustVolume();
    SavableChanged::AddListener<&SoundPlayer::OnSavableChanged>(this);
    AdStarted::AddListener<&SoundPlayer::OnAdStarted>(this);
    AdFinished::AddListener<&SoundPlayer::OnAdFinished>(this);
    subscribed = true;
}

void SoundPlayer::OnDestroy() {
    // A player that never ran Awake, or was already torn down, has no listeners to remove.
    if (!subscribed) return;
    SavableChanged::RemoveListener<&SoundPlayer::OnSavableChanged>(this);
    AdStarted::RemoveListener<&SoundPlayer::OnAdStarted>(this);
    AdFinished::RemoveListener<&SoundPlayer::OnAdFinished>(this);
    subscribed = false;
}

engine::AudioSource* SoundPlayer::source() const {
    return audioSource.get();
}

void SoundPlayer::AdjustVolume() {
    if (engine::AudioSource* s = audioSource.get()) s->SetMute(!IsSettingOn());
}

void SoundPlayer::OnAdStarted(const AdStarted&) {
    if (engine::AudioSource* s = audioSource.get()) s->SetMute(true);
}
