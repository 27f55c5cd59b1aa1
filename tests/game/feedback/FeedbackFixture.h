/*
 * Sets up one object that turns feedback events into sounds and haptics, and leaves the test to
 * fill its table and raise the events. The manager holds a pointer to the fixture's own table, so
 * an entry pushed by Add after construction is there for the next event. Results show up in three
 * places: the requests recorded here, the platform's haptic counts and the device's voices.
 */
#pragma once
// A blank world with in-memory settings, a headless platform that counts haptics, a fresh null
// audio device, and a "FeedbackEventManager" (with its audio source) playing a table of the
// test's own beside a VibrationsManager. Every VibrationRequested delivered is recorded.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/save/SaveFixture.h"
#include "src/core/events/VibrationRequested.h"
#include "src/core/save/AudioSettingSavable.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/VibrationsSettingSavable.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/feedback/FeedbackPlacementData.h"
#include "src/feedback/VibrationsManager.h"

namespace testing {

using Feedback = FeedbackEventData::FeedbackEventType;

struct FeedbackFixture : EngineFixture, SaveFixture {
    engine::NullAudioBackend* device = nullptr;
    engine::HeadlessPlatform platform;
    FeedbackPlacementData table;
    FeedbackEventManager* manager = nullptr;
    std::vector<VibrationType> requested;

    FeedbackFixture() {
        auto backend = std::make_unique<engine::NullAudioBackend>();
        device = backend.get();
        // The raw pointer is taken first, because the move leaves backend empty.
        engine::AudioSystem::Instance().SetBackend(std::move(backend));
        platform.Initialize({});
        engine::GameObject* object = engine::GameObject::Create("FeedbackEventManager");
        object->AddComponent<engine::AudioSource>()->playOnAwake = false;
        manager = object->AddComponent<FeedbackEventManager>();
        manager->feedbackPlacementData = &table;
        engine::GameObject::Create("VibrationsManager")->AddComponent<VibrationsManager>();
        VibrationRequested::AddListener<&FeedbackFixture::OnVibration>(this);
    }
    ~FeedbackFixture() {
        // The listener is bound to this object, so it goes before the members it writes to. The
        // reset then ends the manager while the table it points to still exists.
        VibrationRequested::RemoveListener<&FeedbackFixture::OnVibration>(this);
        engine::Runtime::Reset();
        platform.Shutdown();
    }
    FeedbackFixture(const FeedbackFixture&) = delete;
    FeedbackFixture& operator=(const FeedbackFixture&) = delete;

    void OnVibration(const VibrationRequested& e) { requested.push_back(e.VibrationType); }

    static engine::AudioClipHandle Clip(const char* name) {
        return engine::AudioClip::Tone(name, 440, 0.5f, 8000);
    }
    // The default clip is made anew at each call; pass nullptr for an entry with a haptic and no
    // sound.
    void Add(Feedback type, VibrationType vibration, engine::AudioClipHandle clip = Clip("clip")) {
        table.feedbacks.push_back({type, vibration, std::move(clip)});
    }
    static void SetSettings(bool vibrations, bool sound) {
        GameSettings::Default().Get<VibrationsSettingSavable>()->SetValue(vibrations);
        GameSettings::Default().Get<AudioSettingSavable>()->SetValue(sound);
    }
};

} // namespace testing
