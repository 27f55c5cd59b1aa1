#include "src/feedback/Music.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/MusicSettingSavable.h"

engine::AudioSource* Music::PrepareSource() {
    return GetComponent<engine::AudioSource>();
}

bool Music::IsSettingOn() const {
    return GameSettings::Default().Get<MusicSettingSavable>()->value();
}

void Music::Awake() {
    SoundPlayer::Awake();
    engine::AudioSource* s = source();
    // Only the same clip carries on: another piece starts at its top.
    if (s && s->clip() && s->clip()->id() == resumePoint.clipId) s->SetTime(resumePoint.seconds);
}

void Music::Update() {
    engine::AudioSource* s = source();
    if (!s || !s->clip() || !s->isPlaying()) return;
    // Where the music will be once this frame's sound has played, which is where the next scene,
    // built at the start of the next frame, goes on.
    const float length = s->clip()->length();
    float ahead = s->time() + engine::Time::unscaledDeltaTime * s->pitch();
    if (length > 0) ahead = std::fmod(ahead, length);
    resumePoint = {s->clip()->id(), ahead};
}
