/*
 * Drives AudioSource components through engine frames on a null backend and checks both ends: what
 * the source reports, and which voices, gains and pitches the device holds. The fixture installs a
 * new backend through AudioSystem for each test and keeps a raw pointer to it for reading. Clips
 * are generated tones of known length, so expected positions follow from the time run and the
 * pitch. The times run are whole numbers of 1/60 s frames, for example 27 for 0.45 s.
 */
#include <doctest/doctest.h>

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// A fresh null backend for every test, kept at hand to read what the sources told it.
struct AudioFixture : testing::EngineFixture {
    // Not owned: SetBackend takes over the unique_ptr, so this is good only while that backend
    // stays installed.
    NullAudioBackend* device;

    AudioFixture() {
        auto backend = std::make_unique<NullAudioBackend>();
        // Has to be read before the move, which leaves the local pointer empty.
        device = backend.get();
        AudioSystem::Instance().SetBackend(std::move(backend));
    }

    static AudioSource* Source(AudioClipHandle clip = nullptr) {
        auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        // Cleared so that a test's own Play call is what starts the sound.
        source->playOnAwake = false;
        source->SetClip(std::move(clip));
        return source;
    }
    static AudioClipHandle Clip(float seconds) { return AudioClip::Tone("tone", 440, seconds, 8000); }
};

} // namespace

TEST_CASE_FIXTURE(AudioFixture, "a clip plays for its length divided by the pitch") {
    struct Case {
        float pitch;
        double stillPlayingAt;
        double doneBy;
    };
    // A 1 s clip lasts 1 s, 0.5 s and 2 s at these pitches; the two times in each case lie on
    // either side of that end.
    for (Case c : {Case{1, 0.5, 1.1}, Case{2, 0.45, 0.55}, Case{0.5f, 1.9, 2.1}}) {
        CAPTURE(c.pitch);
        AudioSource* source = Source(Clip(1));
        source->SetPitch(c.pitch);
        source->Play();
        CHECK(source->isPlaying());
        double start = Time::unscaledTimeAsDouble;
        RunFor(c.stillPlayingAt);
        CHECK(source->isPlaying());
        CHECK(source->time() == doctest::Approx(c.stillPlayingAt * c.pitch).epsilon(1e-3));
        // doneBy counts from Play, so only the remainder is run: at pitch 2 that is 0.55 - 0.45 =
        // 0.1 s.
        RunFor(c.doneBy - (Time::unscaledTimeAsDouble - start));
        CHECK_FALSE(source->isPlaying());
        CHECK(source->time() == 0);
    }
}

TEST_CASE_FIXTURE(AudioFixture, "time runs on real time, not game time") {
    AudioSource* source = Source(Clip(1));
    // Game time stands still from here, yet RunFor still finishes because it waits on unscaled
    // time.
    Time::timeScale = 0;
    source->Play();
    RunFor(0.5);
    CHECK(source->time() == doctest::Approx(0.5).epsilon(1e-3));
}

TEST_CASE_FIXTURE(AudioFixture, "one-shots overlap, the source plays until the later one ends") {
    AudioSource* source = Source();
    source->PlayOneShot(Clip(1));
    RunFor(0.5);
    // Starts at 0.5 s and ends at 1.5 s, so both sound between 0.5 s and 1 s.
    source->PlayOneShot(Clip(1), 0.5f);
    RunFor(0.1);
    CHECK(device->PlayingVoiceCount() == 2);
    RunFor(0.6); // 1.2 s: the first has ended
    CHECK(device->PlayingVoiceCount() == 1);
    CHECK(source->isPlaying());
    RunFor(0.4); // 1.6 s: so has the second
    CHECK_FALSE(source->isPlaying());
    CHECK(device->LiveVoiceCount() == 0); // finished one-shots give their voices back
}

TEST_CASE_FIXTURE(AudioFixture, "a one-shot plays beside the main clip without touching it") {
    AudioSource* source = Source(Clip(2));
    source->Play();
    RunFor(0.5);
    source->PlayOneShot(Clip(0.2f));
    RunFor(0.5);
    // The 0.2 s one-shot ended at 0.7 s, so the one voice left is the main clip, halfway through
    // its 2 s.
    CHECK(source->time() == doctest::Approx(1.0).epsilon(1e-3));
    CHECK(device->PlayingVoiceCount() == 1);
}

TEST_CASE_FIXTURE(AudioFixture, "too many one-shots at once cut off the oldest") {
    AudioSource* source = Source();
    // No frame runs between these calls, so none of the 5 s clips can end by itself. The live
    // count below shows that the ones cut off lose their voices and are not just stopped.
    for (int i = 0; i < AudioSource::MaxOneShots + 4; ++i)
        source->PlayOneShot(Clip(5));
    CHECK(device->PlayingVoiceCount() == AudioSource::MaxOneShots);
    CHECK(device->LiveVoiceCount() == AudioSource::MaxOneShots);
}

TEST_CASE_FIXTURE(AudioFixture, "a looping clip plays until stopped") {
    AudioSource* source = Source(Clip(1));
    source->SetLoop(true);
    source->Play();
    RunFor(3.3);
    CHECK(source->isPlaying());
    // 3.3 s on a 1 s loop wraps three times and leaves 0.3 s.
    CHECK(source->time() == doctest::Approx(0.3).epsilon(1e-2));
    source->Stop();
    CHECK_FALSE(source->isPlaying());
    CHECK(source->time() == 0);
}

TEST_CASE_FIXTURE(AudioFixture, "mute keeps time but hands the backend a gain of zero") {
    AudioSource* source = Source(Clip(1));
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(Clip(1), 0.5f);
    source->SetMute(true);
    RunFor(0.5);
    CHECK(source->isPlaying());
    CHECK(source->time() == doctest::Approx(0.5).epsilon(1e-3));
    CHECK(device->PlayingVoiceCount() == 2);
    CHECK(device->TotalAudibleGain() == 0);

    source->SetMute(false);
    // A one-shot's gain is the source volume times its own scale, so the sum is 0.8 + 0.4 = 1.2.
    // No frame runs after unmuting, so the gains must reach the voices within SetMute.
    CHECK(device->TotalAudibleGain() == doctest::Approx(0.8 + 0.8 * 0.5));
}

TEST_CASE_FIXTURE(AudioFixture, "volume is clamped and reaches the voice, pitch below zero freezes it") {
    AudioSource* source = Source(Clip(1));
    source->Play();
    VoiceId voice{0, 1}; // the first voice of a fresh backend
    // Guards the handwritten id: if voices were numbered differently, the checks below would not
    // be reading this source's voice.
    REQUIRE(device->IsPlaying(voice));
    source->SetVolume(3);
    CHECK(source->volume() == 1);
    CHECK(device->Gain(voice) == 1);
    source->SetVolume(-1);
    CHECK(device->Gain(voice) == 0);
    // A negative pitch is held at 0, where the voice still counts as playing although its position
    // no longer moves.
    source->SetPitch(-2);
    CHECK(source->pitch() == 0);
    CHECK(device->Pitch(voice) == 0);
    RunFor(0.5);
    CHECK(source->time() == 0);
    CHECK(source->isPlaying());
}

TEST_CASE_FIXTURE(AudioFixture, "pause holds the position, Play or UnPause resume it") {
    for (bool viaPlay : {false, true}) {
        CAPTURE(viaPlay);
        AudioSource* source = Source(Clip(1));
        source->Play();
        RunFor(0.25);
        source->Pause();
        CHECK_FALSE(source->isPlaying());
        RunFor(0.5);
        CHECK(source->time() == doctest::Approx(0.25).epsilon(1e-3));
        if (viaPlay)
            source->Play();
        else
            source->UnPause();
        RunFor(0.25);
        // The paused half second is not counted: 0.25 s before the pause plus 0.25 s after it.
        CHECK(source->time() == doctest::Approx(0.5).epsilon(1e-3));
    }
}

TEST_CASE_FIXTURE(AudioFixture, "SetTime before Play starts there, Play otherwise starts from the top") {
    AudioSource* source = Source(Clip(2));
    source->SetTime(1.5f);
    source->Play();
    RunFor(0.25);
    CHECK(source->time() == doctest::Approx(1.75).epsilon(1e-3));
    // Play on a source that is already playing restarts it, unlike Play after Pause, and the
    // earlier SetTime is not used a second time.
    source->Play();
    CHECK(source->time() == 0);
}

TEST_CASE_FIXTURE(AudioFixture, "the listener pauses and scales every sound") {
    AudioSource* source = Source(Clip(1));
    source->Play();
    // These are assigned directly, not through a call on the device, so the device is checked only
    // after RunFor has run some frames.
    AudioListener::volume = 0.5f;
    AudioListener::pause = true;
    RunFor(0.5);
    CHECK(source->time() == doctest::Approx(0).scale(1));
    CHECK(device->ListenerPaused());
    AudioListener::pause = false;
    RunFor(0.25);
    CHECK(source->time() == doctest::Approx(0.25).epsilon(1e-2));
    CHECK(device->ListenerGain() == 0.5f);
    CHECK(device->TotalAudibleGain() == 0.5f);
}

TEST_CASE_FIXTURE(AudioFixture, "disabling a source silences it, enabling plays on awake again") {
    GameObject* go = GameObject::Create("music");
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(Clip(10));
    source->SetLoop(true);
    // The component was added before it had a clip, so going off and on again is what lets play on
    // awake find one.
    go->SetActive(false);
    go->SetActive(true); // playOnAwake is on by default
    CHECK(source->isPlaying());
    source->PlayOneShot(Clip(1));
    go->SetActive(false);
    CHECK_FALSE(source->isPlaying());
    CHECK(device->PlayingVoiceCount() == 0);

    LogCapture log;
    source->Play();
    source->PlayOneShot(Clip(1));
    CHECK_FALSE(source->isPlaying());
    // One warning for each refused call; the capture begins after the source was disabled, so
    // nothing earlier counts.
    CHECK(log.Count(LogLevel::Warning) == 2);
    CHECK(log.Contains("[AudioSource] Play on a disabled audio source ('music') is ignored"));
}

TEST_CASE_FIXTURE(AudioFixture,
                  "changing the clip stops the old one, destroying the source frees its voices") {
    AudioSource* source = Source(Clip(1));
    source->Play();
    source->PlayOneShot(Clip(1));
    source->SetClip(Clip(3));
    CHECK(device->LiveVoiceCount() == 1); // the one-shot
    CHECK(source->time() == 0);
    source->Play();
    CHECK(device->LiveVoiceCount() == 2);
    // Takes effect within the call, so the main voice and the one-shot must both be gone without
    // another frame.
    Runtime::DestroyImmediate(source->gameObject());
    CHECK(device->LiveVoiceCount() == 0);
}

TEST_CASE_FIXTURE(AudioFixture, "a source survives a backend swap by making new voices") {
    AudioSource* source = Source(Clip(1));
    source->Play();
    auto replacement = std::make_unique<NullAudioBackend>();
    NullAudioBackend* second = replacement.get();
    AudioSystem::Instance().SetBackend(std::move(replacement));
    // The voice belonged to the first backend, so the source reads as stopped until Play makes a
    // new one on the second.
    CHECK_FALSE(source->isPlaying());
    source->Play();
    CHECK(second->PlayingVoiceCount() == 1);
    // Points the fixture at the installed backend, as the old pointer names the one that was
    // replaced.
    device = second;
}

TEST_CASE_FIXTURE(AudioFixture, "PlayOneShot without a clip is refused with a warning") {
    AudioSource* source = Source();
    LogCapture log;
    source->PlayOneShot(nullptr);
    CHECK(log.Contains(LogLevel::Warning, "[AudioSource] PlayOneShot was given no clip"));
    CHECK(device->LiveVoiceCount() == 0);
}
