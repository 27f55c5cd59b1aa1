// The feedback table played through the manager, the haptics through VibrationsManager.
#include <doctest/doctest.h>

#include "game/feedback/FeedbackFixture.h"
#include "src/feedback/SFX.h"

using engine::HapticKind;
using testing::Feedback;
using testing::FeedbackFixture;

// Covers all four combinations of the two settings with a single entry that has both a haptic and
// a clip, so each half can be seen to play or stay silent without the other.
TEST_CASE_FIXTURE(FeedbackFixture, "each setting gates only its own half, read at the moment of playing") {
    Add(Feedback::FinishLine, VibrationType::Success);
    struct Case {
        bool vibrations, sound;
        int haptics, voices;
    };
    // One manager for every case: a change of setting applies to the next feedback.
    for (Case c : {Case{false, true, 0, 1}, Case{true, false, 1, 0}, Case{true, true, 1, 1},
                   Case{false, false, 0, 0}}) {
        CAPTURE(c.vibrations);
        CAPTURE(c.sound);
        SetSettings(c.vibrations, c.sound);
        requested.clear();
        // Platform and device keep counting across the cases, so their results are taken as
        // differences, while the list of requests is emptied each time.
        int hapticsBefore = platform.VibrationCount();
        int voicesBefore = device->PlayingVoiceCount();
        FeedbackEventManager::Play(Feedback::FinishLine);
        // With vibrations off the request itself is missing, so the setting is applied before
        // anything is asked of the platform.
        CHECK(static_cast<int>(requested.size()) == c.haptics);
        CHECK(platform.VibrationCount() - hapticsBefore == c.haptics);
        CHECK(device->PlayingVoiceCount() - voicesBefore == c.voices);
    }
}

TEST_CASE_FIXTURE(FeedbackFixture, "every entry of the type plays, in table order, and no other") {
    Add(Feedback::CurrencyGain, VibrationType::LightImpact);
    Add(Feedback::FinishLine, VibrationType::Failure);
    Add(Feedback::CurrencyGain, VibrationType::Success);
    FeedbackEventManager::Play(Feedback::CurrencyGain);
    // The FinishLine entry stands between the two in the table; it is passed over and the order of
    // the others is kept.
    CHECK(requested == std::vector{VibrationType::LightImpact, VibrationType::Success});
    CHECK(device->PlayingVoiceCount() == 2);
    // Counted by kind, so that a request turned into the wrong haptic fails even when the total is
    // right.
    CHECK(platform.VibrationCount(HapticKind::LightImpact) == 1);
    CHECK(platform.VibrationCount(HapticKind::Success) == 1);
    CHECK(platform.VibrationCount(HapticKind::Failure) == 0);

    // A type without entries plays nothing.
    FeedbackEventManager::Play(Feedback::RewardClaim);
    CHECK(requested.size() == 2);
    CHECK(device->PlayingVoiceCount() == 2);
}

TEST_CASE_FIXTURE(FeedbackFixture,
                  "an entry without a clip still requests its haptic, and None is requested too") {
    Add(Feedback::FailWater, VibrationType::Failure, nullptr);
    // None is a haptic type of its own: the entry still sends a request and still plays its clip.
    Add(Feedback::ModuleAdded, VibrationType::None);
    FeedbackEventManager::Play(Feedback::FailWater);
    FeedbackEventManager::Play(Feedback::ModuleAdded);
    CHECK(requested == std::vector{VibrationType::Failure, VibrationType::None});
    // None reaches the platform as nothing.
    CHECK(platform.VibrationCount() == 1);
    // The single voice is that of ModuleAdded, as FailWater was added without a clip.
    CHECK(device->PlayingVoiceCount() == 1);
}

TEST_CASE_FIXTURE(FeedbackFixture, "a VibrationRequested raised directly obeys the vibration setting") {
    for (bool on : {true, false}) {
        CAPTURE(on);
        SetSettings(on, true);
        // The first pass leaves one vibration behind, so the second pass, with the setting off,
        // has to compare with a new starting count.
        int before = platform.VibrationCount(HapticKind::Success);
        VibrationRequested::Raise(VibrationType::Success);
        CHECK(platform.VibrationCount(HapticKind::Success) - before == (on ? 1 : 0));
    }
}

TEST_CASE_FIXTURE(FeedbackFixture,
                  "SFX plays at the asked pitch on its own source or the given one, while sound is on") {
    engine::GameObject* object = engine::GameObject::Create("SFX");
    auto* own = object->AddComponent<engine::AudioSource>();
    // Switched off so that a playing source can be put down to GoldClick and not to the object
    // waking up.
    own->playOnAwake = false;
    SFX* sfx = object->AddComponent<SFX>();
    sfx->goldClick = Clip("gold");
    REQUIRE(SFX::Instance() == sfx);

    sfx->GoldClick(1.5f);
    CHECK(own->pitch() == 1.5f);
    CHECK(own->isPlaying());

    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::AudioSource>();
    other->playOnAwake = false;
    // The third argument replaces the component's own source, whose pitch must therefore stay at
    // 1.5.
    sfx->PlaySound(sfx->goldClick, 0.5f, other);
    CHECK(other->pitch() == 0.5f);
    CHECK(own->pitch() == 1.5f);

    SetSettings(true, false);
    // One count serves two silent calls: GoldClick with the sound off, then PlayVictory with an
    // empty clip.
    int voices = device->PlayingVoiceCount();
    sfx->GoldClick(2);
    // An empty clip plays nothing either.
    SetSettings(true, true);
    // Sound is on again by now, so the unassigned clip is the one reason left for silence.
    sfx->PlayVictory();
    CHECK(device->PlayingVoiceCount() == voices);
}
