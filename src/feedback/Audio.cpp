/*
 * Turns a clip index into one play on a source that the player adds to its own object. Play leaves
 * the source untouched when the index is past the list or the clip is empty.
 */
#include "src/feedback/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "src/core/save/AudioSettingSavable.h"
#include "src/core/save/GameSettings.h"

engine::AudioSource* Audio::PrepareSource() {
    auto* added = gameObject()->AddComponent<engine::AudioSource>();
    added->playOnAwake = false;
    return added;
}

bool Audio::IsSettingOn() const {
    return GameSettings::Default().Get<AudioSettingSavable>()->value();
}

void Audio::Play(int index) {
    const int count = static_cast<int>(audioClips.size());
    if (count == 0) return;
    if (index < 0) index = engine::Random::Range(0, count);
    if (index >= count) return;
    const engine::AudioClipHandle& clip = audioClips[static_cast<std::size_t>(index)];
    engine::AudioSource* s = source();
    if (!clip || !s) return;
    // Drawn anew for each play: a pitchVariation of 0.1 gives pitches from 0.9 to 1.1, and 0 keeps
    // the pitch at 1.
    s->SetPitch(1 + engine::Random::Range(-pitchVariation, pitchVariation));
    s->SetVolume(volume);
    s->PlayOneShot(clip);
}
