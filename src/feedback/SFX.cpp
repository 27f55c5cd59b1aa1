/*
 * Routes every sound through PlaySound, which picks the source and checks clip and setting before
 * it touches the pitch, so a sound that is not played leaves the source as it was.
 */
#include "src/feedback/SFX.h"

#include "src/core/save/AudioSettingSavable.h"
#include "src/core/save/GameSettings.h"

void SFX::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
}

void SFX::PlaySound(const engine::AudioClipHandle& audioClip, float pitch, engine::AudioSource* source) {
    if (!source) source = audioSource.get();
    if (!source || !audioClip || !GameSettings::Default().Get<AudioSettingSavable>()->value()) return;
    source->SetPitch(pitch);
    source->PlayOneShot(audioClip);
}
