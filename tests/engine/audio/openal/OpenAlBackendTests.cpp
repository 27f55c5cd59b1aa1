#include <doctest/doctest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// The device plays in real time, so these tests wait for it, in small steps and with a generous
// limit; what they check is the order of events on the device's clock, never how long it took.
constexpr double WaitLimitSeconds = 5;

// OpenAL Soft's output that plays nothing but keeps the mixer's time; the test environment sets
// it, and a run by hand gets it here (before the library reads its configuration).
[[maybe_unused]] const bool nullOutput = [] {
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

struct DeviceFixture {
    std::unique_ptr<AudioBackend> owned = OpenAlBackend::Create();
    OpenAlBackend* device = dynamic_cast<OpenAlBackend*>(owned.get());

    DeviceFixture() { REQUIRE_MESSAGE(device, "OpenAL's null output did not open"); }

    // Polls the device as a frame would, until the condition holds; false on giving up.
    bool WaitFor(const std::function<bool()>& condition) {
        auto start = std::chrono::steady_clock::now();
        while (!condition()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(WaitLimitSeconds))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            device->Update(0.005);
        }
        return true;
    }
    void Sleep(int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        device->Update(milliseconds / 1000.0);
    }
};

AudioClipHandle Clip(float seconds, int channels = 1) {
    return AudioClip::Tone("tone", 440, seconds, 22050, channels);
}

} // namespace

TEST_CASE_FIXTURE(DeviceFixture, "overlapping one-shots play together, advance and end by themselves") {
    AudioClipHandle shortClip = Clip(0.1f);
    AudioClipHandle longClip = Clip(0.6f, 2);
    std::vector<VoiceId> shorts{device->CreateVoice(shortClip, true), device->CreateVoice(shortClip, true)};
    VoiceId longVoice = device->CreateVoice(longClip, true);
    for (VoiceId v : shorts)
        device->Play(v);
    device->Play(longVoice);
    CHECK(device->liveVoiceCount() == 3);

    REQUIRE(WaitFor([&] { return device->Position(longVoice) > 0.02; }));
    for (VoiceId v : shorts)
        CHECK(device->IsPlaying(v));

    REQUIRE(WaitFor([&] { return !device->IsPlaying(shorts[0]) && !device->IsPlaying(shorts[1]); }));
    CHECK(device->IsPlaying(longVoice));
    CHECK(device->Position(longVoice) > 0.1);
    CHECK(device->liveVoiceCount() == 1);

    REQUIRE(WaitFor([&] { return !device->IsPlaying(longVoice); }));
    CHECK(device->liveVoiceCount() == 0);
    // A released voice's id reads as stopped and every call on it does nothing.
    device->Play(longVoice);
    CHECK_FALSE(device->IsPlaying(longVoice));
    CHECK(device->Position(longVoice) == 0);
    CHECK(device->gain(longVoice) == -1);
    // Its source serves the next voice.
    VoiceId next = device->CreateVoice(shortClip, false);
    CHECK(next.index < 3);
    CHECK_FALSE(next == longVoice);
}

TEST_CASE_FIXTURE(DeviceFixture, "each clip is uploaded once, shared by its voices and let go after it") {
    AudioClipHandle a = Clip(0.2f);
    AudioClipHandle b = Clip(0.3f);
    for (int i = 0; i < 4; ++i)
        device->CreateVoice(a, false);
    CHECK(device->bufferCount() == 1);
    VoiceId bVoice = device->CreateVoice(b, false);
    CHECK(device->bufferCount() == 2);

    device->DestroyVoice(bVoice);
    b.reset();
    // The next upload notices the clip is gone.
    device->CreateVoice(Clip(0.1f), false);
    CHECK(device->bufferCount() == 2);
    device->DestroyAllVoices();
    CHECK(device->bufferCount() == 1); // only the clip still held here
    // An empty clip plays nothing and ends at once.
    VoiceId empty = device->CreateVoice(
        std::make_shared<AudioClip>("empty", std::vector<std::int16_t>{}, 1, 22050), false);
    device->Play(empty);
    REQUIRE(WaitFor([&] { return !device->IsPlaying(empty); }));
}

TEST_CASE_FIXTURE(DeviceFixture, "pause holds the position, stop rewinds, a seek at rest starts from there") {
    VoiceId v = device->CreateVoice(Clip(1.0f), false);
    device->SetLooping(v, true);
    device->Play(v);
    REQUIRE(WaitFor([&] { return device->Position(v) > 0.05; }));

    device->Pause(v);
    CHECK(device->IsPaused(v));
    CHECK_FALSE(device->IsPlaying(v));
    double held = device->Position(v);
    Sleep(60);
    CHECK(device->Position(v) == doctest::Approx(held).epsilon(1e-3));
    device->Play(v);
    REQUIRE(WaitFor([&] { return device->Position(v) > held + 0.02; }));

    device->Stop(v);
    CHECK_FALSE(device->IsPlaying(v));
    CHECK(device->Position(v) == 0);
    device->SetPosition(v, 0.7);
    CHECK(device->Position(v) == doctest::Approx(0.7));
    device->Play(v);
    REQUIRE(WaitFor([&] { return device->Position(v) > 0.72; }));
    // Seeking past the end is kept inside the clip; a looping voice goes on around.
    device->SetPosition(v, 5.0);
    CHECK(device->Position(v) <= 1.0);
    REQUIRE(WaitFor([&] { return device->Position(v) < 0.5; }));
    CHECK(device->IsPlaying(v));
}

TEST_CASE_FIXTURE(DeviceFixture, "pitch scales the speed, pitch 0 and a paused listener hold a voice") {
    AudioClipHandle clip = Clip(2.0f);
    VoiceId normal = device->CreateVoice(clip, false);
    VoiceId fast = device->CreateVoice(clip, false);
    device->SetPitch(fast, 2);
    device->Play(normal);
    device->Play(fast);
    REQUIRE(WaitFor([&] { return device->Position(normal) > 0.15; }));
    double ratio = device->Position(fast) / device->Position(normal);
    CHECK(ratio == doctest::Approx(2.0).epsilon(0.25));

    device->SetPitch(normal, 0);
    double frozen = device->Position(normal);
    Sleep(60);
    CHECK(device->IsPlaying(normal));
    CHECK(device->Position(normal) == doctest::Approx(frozen).epsilon(1e-3));
    device->SetPitch(normal, 1);
    REQUIRE(WaitFor([&] { return device->Position(normal) > frozen + 0.02; }));

    device->SetListenerPaused(true);
    double normalHeld = device->Position(normal), fastHeld = device->Position(fast);
    Sleep(60);
    CHECK(device->IsPlaying(normal));
    CHECK(device->Position(normal) == doctest::Approx(normalHeld).epsilon(1e-3));
    CHECK(device->Position(fast) == doctest::Approx(fastHeld).epsilon(1e-3));
    // A voice played while the listener is paused waits for it too.
    VoiceId late = device->CreateVoice(clip, false);
    device->Play(late);
    Sleep(30);
    CHECK(device->Position(late) == 0);
    device->SetListenerPaused(false);
    REQUIRE(WaitFor(
        [&] { return device->Position(late) > 0.02 && device->Position(normal) > normalHeld + 0.02; }));

    // Gain reaches the device; mute is gain 0, and no gain goes below it.
    for (float g : {0.25f, 0.0f, -1.0f}) {
        device->SetGain(normal, g);
        CHECK(device->gain(normal) == doctest::Approx(std::max(0.0f, g)));
    }
}

TEST_CASE_FIXTURE(testing::EngineFixture, "audio sources play overlapping one-shots through the device") {
    REQUIRE(OpenAlBackend::Install());
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->playOnAwake = false;
    AudioClipHandle clip = Clip(0.15f);
    for (int i = 0; i < 3; ++i)
        source->PlayOneShot(clip);
    source->SetMute(true);
    CHECK(source->isPlaying());
    // Frames with real time between them, as a game runs.
    auto start = std::chrono::steady_clock::now();
    while (source->isPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
    }
    CHECK_FALSE(source->isPlaying());
    AudioSystem::Instance().SetBackend(nullptr);
}

TEST_CASE_FIXTURE(testing::EngineFixture, "without a device one warning is logged and the time still runs") {
    LogCapture log;
    CHECK_FALSE(OpenAlBackend::Install("stilt: no such output"));
    CHECK(std::string(AudioSystem::Instance().backend().Name()) == "null");
    CHECK(log.Count(LogLevel::Warning) == 1);
    CHECK(log.Contains(LogLevel::Warning, "[OpenAlBackend] no audio output could be opened on device "
                                          "'stilt: no such output'"));

    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->SetClip(Clip(0.5f));
    source->Play();
    source->PlayOneShot(Clip(0.2f));
    RunFor(0.3);
    CHECK(source->isPlaying());
    CHECK(source->time() == doctest::Approx(0.3).epsilon(0.05));
    RunFor(0.3);
    CHECK_FALSE(source->isPlaying());
    CHECK(log.Count(LogLevel::Warning) == 1);
}
