#pragma once
// The background music: the audio source already on its object carries the clip and its own
// looping and playing settings; Music mutes it while music is off or an ad plays (SoundPlayer).
// The game scene is rebuilt after every level, so the music remembers where it was (class-wide)
// and the next scene's music carries on from there instead of jumping back to its first bar.
#include <cstdint>

#include "src/feedback/SoundPlayer.h"

// Where the music stood when it last played: which clip, how far in.
struct MusicResumePoint {
    std::uint32_t clipId = 0;
    float seconds = 0;
};

class Music : public SoundPlayer {
public:
    void Awake() override;
    void Update() override;

    // Starts the next scene's music from its beginning again (tests, a new game).
    static void ForgetPosition() { resumePoint = {}; }

protected:
    engine::AudioSource* PrepareSource() override;
    bool IsSettingOn() const override;

private:
    static inline MusicResumePoint resumePoint;
};
