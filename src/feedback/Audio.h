#pragma once
// The base of the event-bound one-shot players: each play picks a clip from `audioClips` and fires
// it on a source of the player's own (added at creation), at `volume`, with its pitch moved at
// random by up to `pitchVariation` around 1. Plays overlap. The source follows the sound setting
// and falls silent during ads (SoundPlayer). Empty lists and empty clips play nothing.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "src/feedback/SoundPlayer.h"

class Audio : public SoundPlayer {
public:
    // Designer data.
    std::vector<engine::AudioClipHandle> audioClips;
    float volume = 1;
    float pitchVariation = 0;

    // Plays clip number `index`, or a random one when `index` is negative.
    void Play(int index);

protected:
    engine::AudioSource* PrepareSource() override;
    bool IsSettingOn() const override;
};
