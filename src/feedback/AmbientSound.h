#pragma once
// The endless background ambience: from its start it plays `audioClip` once on the audio source
// already on its object, and again `transitionDuration` seconds (of game time) before each play
// ends, so a clip that fades in and out over that time runs on without a gap. The source follows
// the sound setting and falls silent during ads (SoundPlayer).
#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "src/feedback/SoundPlayer.h"

class AmbientSound : public SoundPlayer {
public:
    static constexpr float DefaultTransitionDuration = 2;

    // Designer data.
    engine::AudioClipHandle audioClip;
    float transitionDuration = DefaultTransitionDuration;

    void Start() override;

protected:
    engine::AudioSource* PrepareSource() override;
    bool IsSettingOn() const override;

private:
    engine::Routine Repeat();
    // Seconds from one play to the next.
    float Interval() const;
    // Once per player: such a clip cannot overlap its next play.
    void ReportShortClip();

    bool shortClipReported = false;
};
