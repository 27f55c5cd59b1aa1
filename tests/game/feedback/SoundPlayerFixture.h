#pragma once
// A blank world with in-memory settings and a fresh null audio device, and makers for the sound
// players as the game scene sets them up: Music on a looping source that plays, AmbientSound on
// a source of its own, event-bound players with clips of the test's choosing.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "game/save/SaveFixture.h"
#include "src/core/save/AudioSettingSavable.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/MusicSettingSavable.h"
#include "src/feedback/AmbientSound.h"
#include "src/feedback/Music.h"

namespace testing {

struct SoundPlayerFixture : EngineFixture, SaveFixture {
    engine::NullAudioBackend* device = nullptr;

    SoundPlayerFixture() {
        auto backend = std::make_unique<engine::NullAudioBackend>();
        device = backend.get();
        engine::AudioSystem::Instance().SetBackend(std::move(backend));
        Music::ForgetPosition();
    }
    ~SoundPlayerFixture() { engine::Runtime::Reset(); }
    SoundPlayerFixture(const SoundPlayerFixture&) = delete;
    SoundPlayerFixture& operator=(const SoundPlayerFixture&) = delete;

    static engine::AudioClipHandle Clip(float seconds, float hz = 440) {
        return engine::AudioClip::Tone("tone", hz, seconds, 8000);
    }
    static engine::AudioSource* AddSource(engine::GameObject* object) {
        auto* source = object->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        return source;
    }
    static Music* MakeMusic(engine::AudioClipHandle clip = Clip(8)) {
        engine::GameObject* object = engine::GameObject::Create("Music");
        engine::AudioSource* source = AddSource(object);
        source->SetClip(std::move(clip));
        source->SetLoop(true);
        source->playOnAwake = true;
        // Awake already ran outside a scene's construction.
        if (source->isActiveAndEnabled()) source->Play();
        return object->AddComponent<Music>();
    }
    static AmbientSound* MakeAmbient(engine::AudioClipHandle clip, float transition = 2) {
        engine::GameObject* object = engine::GameObject::Create("AmbientSound");
        AddSource(object);
        auto* ambient = object->AddComponent<AmbientSound>();
        ambient->audioClip = std::move(clip);
        ambient->transitionDuration = transition;
        return ambient;
    }
    template <class T> static T* MakePlayer(std::vector<engine::AudioClipHandle> clips = {Clip(0.3f)}) {
        T* player = engine::GameObject::Create("Player")->template AddComponent<T>();
        player->audioClips = std::move(clips);
        return player;
    }
    static void SetSettings(bool sound, bool music) {
        GameSettings::Default().Get<AudioSettingSavable>()->SetValue(sound);
        GameSettings::Default().Get<MusicSettingSavable>()->SetValue(music);
    }
};

} // namespace testing
