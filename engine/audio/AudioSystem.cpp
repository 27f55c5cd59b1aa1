/*
 * Holds the current audio backend and, at the end of each frame, tells it of listener changes and
 * then advances it by unscaled time. Volume and pause are sent only when they differ from the
 * copies last sent. Dropping all voices goes together with raising voiceEpoch, by which sources
 * notice that their ids are dead.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() : device(std::make_unique<NullAudioBackend>()) {}

AudioSystem& AudioSystem::Instance() {
    // Never destroyed: sources owned by other statics may still stop their voices during exit.
    static AudioSystem* system = [] {
        auto* made = new AudioSystem();
        Runtime::AddSystem(made);
        return made;
    }();
    return *system;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    device->DestroyAllVoices();
    device = std::move(backend);
    ++voiceEpoch;
    // No ordinary volume equals -1, so the next EndFrame sends the volume to the new device.
    sentVolume = -1;
}

void AudioSystem::EndFrame() {
    if (AudioListener::volume != sentVolume) {
        device->SetListenerGain(AudioListener::volume);
        sentVolume = AudioListener::volume;
    }
    if (AudioListener::pause != sentPause) {
        device->SetListenerPaused(AudioListener::pause);
        sentPause = AudioListener::pause;
    }
    device->Update(Time::unscaledDeltaTime);
}

void AudioSystem::Reset() {
    device->DestroyAllVoices();
    ++voiceEpoch;
    AudioListener::Reset();
    // The defaults are sent at once and recorded below, so the next EndFrame repeats them only if
    // the listener has changed.
    device->SetListenerGain(1);
    device->SetListenerPaused(false);
    sentVolume = 1;
    sentPause = false;
}

} // namespace engine
