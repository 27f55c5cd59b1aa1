/*
 * Replays one clip on a timer for as long as the clip handle is set. Start launches the Repeat
 * routine, which plays the clip, waits for Interval and goes round again. The loop does not look
 * at the sound setting: the base class mutes the source through IsSettingOn, and the timer runs on
 * meanwhile.
 */
#include "src/feedback/AmbientSound.h"

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/core/save/AudioSettingSavable.h"
#include "src/core/save/GameSettings.h"

engine::AudioSource* AmbientSound::PrepareSource() {
    return GetComponent<engine::AudioSource>();
}

bool AmbientSound::IsSettingOn() const {
    return GameSettings::Default().Get<AudioSettingSavable>()->value();
}

void AmbientSound::Start() {
    StartRoutine(Repeat());
}

float AmbientSound::Interval() const {
    const float length = audioClip->length();
    // With a transition of 2 s, a 10 s clip starts again every 8 s and a 1.5 s clip every 1.5 s; a
    // clip of length 0 is tried once a second.
    if (length > transitionDuration) return length - transitionDuration;
    // Plays started every frame would pile up; back to back is the nearest sound loop.
    return length > 0 ? length : 1.0f;
}

void AmbientSound::ReportShortClip() {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f s", static_cast<double>(transitionDuration));
    engine::Log::Warning("AmbientSound", "'" + audioClip->name() + "' on " + gameObject()->name +
                                             " is not longer than its transition of " + seconds +
                                             ": it plays back to back");
    shortClipReported = true;
}

engine::Routine AmbientSound::Repeat() {
    while (audioClip) {
        if (audioClip->length() <= transitionDuration && !shortClipReported) ReportShortClip();
        if (engine::AudioSource* s = source()) s->PlayOneShot(audioClip);
        co_await engine::WaitForSeconds{Interval()};
    }
}
