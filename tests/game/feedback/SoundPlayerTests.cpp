// The scene's sound players: muting by the settings and during ads, what each event-bound player
// plays on, the ambience's overlapped repeats and the music carrying on across scene loads.
#include <doctest/doctest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/feedback/SoundPlayerFixture.h"
#include "src/core/events/AdFinished.h"
#include "src/core/events/AdStarted.h"
#include "src/core/events/CollectibleUnlocked.h"
#include "src/core/events/LevelProgressAdded.h"
#include "src/core/events/LevelSummaryStarted.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/feedback/CollectibleUnlockedAudio.h"
#include "src/feedback/CurrencyChangedAudio.h"
#include "src/feedback/LevelCompletedAudio.h"
#include "src/feedback/LevelSummaryStartedAudio.h"

using testing::SoundPlayerFixture;

namespace {

// The three flags are compared as one value, so a single CHECK covers all the players at a step.
struct Mutes {
    bool music, ambient, effects;
    friend bool operator==(const Mutes&, const Mutes&) = default;
};

// doctest finds this overload through the argument's type and prints its words when a comparison
// fails.
doctest::String toString(const Mutes& m) {
    return doctest::String(m.music ? "music muted, " : "music on, ") +
           (m.ambient ? "ambient muted, " : "ambient on, ") + (m.effects ? "effects muted" : "effects on");
}

} // namespace

TEST_CASE_FIXTURE(SoundPlayerFixture,
                  "every source mutes by its own setting and during an ad, and follows the last of them") {
    Music* music = MakeMusic();
    AmbientSound* ambient = MakeAmbient(Clip(6));
    auto* effects = MakePlayer<CollectibleUnlockedAudio>();
    // Reads the sources anew at each call, so the same expression serves before the steps and
    // after each of them.
    auto now = [&] {
        return Mutes{music->source()->mute(), ambient->source()->mute(), effects->source()->mute()};
    };

    // With fresh settings both sound and music are on.
    CHECK(now() == Mutes{false, false, false});
    // The action is a plain function pointer, so the lambdas below can't capture anything and act
    // through events and settings alone.
    struct Step {
        const char* what;
        void (*act)();
        Mutes expected;
    };
    const Step steps[] = {
        {"sound off", [] { SetSettings(false, true); }, {false, true, true}},
        {"music off too", [] { SetSettings(false, false); }, {true, true, true}},
        {"sound on", [] { SetSettings(true, false); }, {true, false, false}},
        {"an ad starts", [] { AdStarted::Raise(); }, {true, true, true}},
        // The setting decides at once, ad or not.
        {"music on during the ad", [] { SetSettings(true, true); }, {false, false, false}},
        {"a second ad starts", [] { AdStarted::Raise(); }, {true, true, true}},
        {"sound off during the ad", [] { SetSettings(false, true); }, {false, true, true}},
        {"another ad starts", [] { AdStarted::Raise(); }, {true, true, true}},
        {"it ends",
         [] { AdFinished::Raise(AdType::Rewarded, AdResult::Watched, "Revive"); },
         {false, true, true}},
        // Whatever changed: every savable change reads the setting again.
        {"an ad starts, then the level index moves",
         [] {
             AdStarted::Raise();
             GameState::Default().Get<LevelIndexSavable>()->SetValue(7);
         },
         {false, true, true}},
    };
    // The steps build on each other and can't be reordered. When the ad ends, for example, the
    // music is heard and the other two stay muted, because sound was switched off three steps
    // before.
    for (const Step& step : steps) {
        CAPTURE(step.what);
        step.act();
        CHECK(now() == step.expected);
    }
}

// The setting is stored before the players exist, so no change event reaches them: they have to
// read it when they are created.
TEST_CASE_FIXTURE(SoundPlayerFixture, "a player made while its setting is off starts muted") {
    SetSettings(false, false);
    CHECK(MakeMusic()->source()->mute());
    CHECK(MakeAmbient(Clip(6))->source()->mute());
    CHECK(MakePlayer<LevelSummaryStartedAudio>()->source()->mute());
}

TEST_CASE_FIXTURE(SoundPlayerFixture, "with sound off an unlock is silent while the music plays on") {
    Music* music = MakeMusic();
    auto* unlocked = MakePlayer<CollectibleUnlockedAudio>();
    SetSettings(false, true);
    // The baseline is taken with sound already off, so it holds the music alone.
    float musicOnly = device->TotalAudibleGain();
    CHECK(musicOnly > 0);
    CollectibleUnlocked::Raise();
    // The clip runs, muted: nothing more is heard.
    CHECK(unlocked->source()->isPlaying());
    CHECK(device->TotalAudibleGain() == doctest::Approx(musicOnly));
    CHECK(music->source()->isPlaying());

    // Muting did not stop the clip. No frame has passed since the unlock, so the 0.3 second clip
    // is still running and becomes audible as soon as the setting is back on.
    SetSettings(true, true);
    CHECK(device->TotalAudibleGain() > musicOnly);
}

TEST_CASE_FIXTURE(SoundPlayerFixture, "each event-bound player plays once per event it takes, and no other") {
    // The three players live side by side and their voices are counted together. A count of 1
    // therefore also shows that the other two kept quiet.
    MakePlayer<CurrencyChangedAudio>();
    MakePlayer<LevelCompletedAudio>();
    MakePlayer<LevelSummaryStartedAudio>();
    struct Case {
        const char* what;
        void (*act)();
        int plays;
    };
    const Case cases[] = {
        {"a currency change", [] { GameState::Default().Get<CurrencySavable>()->SetValue(5); }, 1},
        {"another one", [] { GameState::Default().Get<CurrencySavable>()->SetValue(65); }, 1},
        {"the same balance again", [] { GameState::Default().Get<CurrencySavable>()->SetValue(65); }, 0},
        {"another savable", [] { GameState::Default().Get<LevelIndexSavable>()->SetValue(3); }, 0},
        {"progress below the goal", [] { LevelProgressAdded::Raise(40, 90, 100); }, 0},
        {"progress past the goal", [] { LevelProgressAdded::Raise(20, 110, 100); }, 0},
        {"progress reaching the goal", [] { LevelProgressAdded::Raise(10, 100, 100); }, 1},
        {"the summary", [] { LevelSummaryStarted::Raise(); }, 1},
    };
    // The cases share one saved state and run in order: the balance goes 0 to 5 to 65, and setting
    // 65 again changes nothing. For level progress a total of 100 against a goal of 100 plays,
    // while 90 and 110 do not.
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // Voices of earlier cases are still sounding, so the difference is what counts. No frame
        // runs in between, so none of them can end and hide a new one.
        int before = device->PlayingVoiceCount();
        c.act();
        CHECK(device->PlayingVoiceCount() - before == c.plays);
    }
}

TEST_CASE_FIXTURE(SoundPlayerFixture, "Play picks the asked clip or any at random, skips empty ones") {
    // A fixed seed gives the same 200 picks in each run, so the bounds below can't fail by chance.
    engine::Random::InitState(3);
    // Index 0 is an empty slot and index 1 a real clip, which makes a pick of either one visible
    // in the voice count.
    auto* player = MakePlayer<LevelSummaryStartedAudio>({nullptr, Clip(0.3f)});
    player->volume = 0.4f;
    player->pitchVariation = 0.2f;
    auto plays = [&](int index) {
        int before = device->PlayingVoiceCount();
        player->Play(index);
        // Counted before the Stop below, which would take the new voice away again.
        int played = device->PlayingVoiceCount() - before;
        // A source holds only so many one-shots at once.
        player->source()->Stop();
        return played;
    };
    CHECK(plays(0) == 0);
    CHECK(plays(1) == 1);
    // Index 2 is past the end of a list of two and is ignored.
    CHECK(plays(2) == 0);
    // Random picks reach both ends of the list.
    int played = 0;
    std::set<float> pitches;
    for (int i = 0; i < 200; ++i) {
        // An index of -1 asks for a random pick. Half of 200 picks should hit the real clip, about
        // 100, and the limits of 50 and 150 leave wide room around that.
        played += plays(-1);
        float pitch = player->source()->pitch();
        // A variation of 0.2 spreads the pitch around 1, from 0.8 to 1.2.
        CHECK(pitch >= 0.8f);
        CHECK(pitch <= 1.2f);
        pitches.insert(pitch);
    }
    CHECK(played > 50);
    CHECK(played < 150);
    // Many different values show that the pitch is drawn again from play to play and not once per
    // player.
    CHECK(pitches.size() > 50);
    CHECK(player->source()->volume() == doctest::Approx(0.4f));

    // A random pick from an empty list has nothing to index and must play nothing.
    player->audioClips.clear();
    CHECK(plays(-1) == 0);
}

TEST_CASE_FIXTURE(SoundPlayerFixture,
                  "a 30 second ambience with the default transition restarts every 28 seconds") {
    // The next play starts one transition before the current one ends: 30 - 2 = 28.
    MakeAmbient(Clip(30), AmbientSound::DefaultTransitionDuration);
    struct Moment {
        double at;
        int sounding;
    };
    // Two plays sound together for the two seconds of each transition, one otherwise.
    const Moment moments[] = {{0.5, 1},  {27.9, 1}, {28.1, 2}, {29.9, 2},
                              {30.1, 1}, {55.9, 1}, {56.1, 2}, {58.1, 1}};
    // The moments count from the start, so each pass runs just the difference. Plays start at 0,
    // 28 and 56: at 28.1 the first, which ends at 30, and the second both sound; at 30.1 the
    // second is alone; at 58.1 it has ended too and the third is left.
    double elapsed = 0;
    Frames(1);
    for (Moment m : moments) {
        CAPTURE(m.at);
        // The step of 0.05 is shorter than the 0.1 between a moment and the nearest start or end,
        // so frame rounding can't move a change to the wrong side of a check.
        RunFor(m.at - elapsed, 0.05);
        elapsed = m.at;
        CHECK(device->PlayingVoiceCount() == m.sounding);
    }
}

TEST_CASE_FIXTURE(SoundPlayerFixture,
                  "an ambience without a clip plays nothing, one too short plays back to back") {
    MakeAmbient(nullptr);
    RunFor(1, 0.05);
    CHECK(device->PlayingVoiceCount() == 0);

    // The capture starts after the ambience without a clip has run, so the single warning below
    // belongs to the short clip.
    engine::LogCapture log;
    // A clip of 1.5 seconds with a transition of 2 would have to restart at 1.5 - 2 = -0.5, before
    // it began. The overlap is dropped and the clip's own length becomes the interval.
    MakeAmbient(Clip(1.5f), 2);
    RunFor(4.6, 0.05);
    // Started at 0, 1.5, 3.0 and 4.5: never more than one at a time, never a frame without one.
    CHECK(device->PlayingVoiceCount() == 1);
    // One warning for the player, although the clip has started four times by now.
    CHECK(log.Count(engine::LogLevel::Warning) == 1);
    CHECK(log.Contains(engine::LogLevel::Warning, "[AmbientSound] 'tone' on AmbientSound is not longer"));
}

TEST_CASE_FIXTURE(SoundPlayerFixture, "the music carries on where it was when the scene is built again") {
    // Both builds of the scene get this same handle, so the second one asks for the piece that was
    // already playing.
    engine::AudioClipHandle clip = Clip(8);
    engine::Runtime::RegisterScene(0, "Music", [clip] { MakeMusic(clip); });
    engine::Runtime::LoadScene(0);
    Frames(1);
    RunFor(3);
    // Read before the reload, which takes this Music and its source away; that is why the player
    // is looked up again afterwards.
    float before = engine::Runtime::FindObjectOfType<Music>()->source()->time();
    CHECK(before > 2.9f);
    engine::Runtime::LoadScene(0);
    Frames(1);
    auto* again = engine::Runtime::FindObjectOfType<Music>();
    REQUIRE(again);
    CHECK(again->source()->isPlaying());
    // Not a sample lost or played twice: one frame on from where it was.
    CHECK(again->source()->time() == doctest::Approx(before + 1.0f / 60).epsilon(1e-4));

    // Another piece starts at its top.
    engine::Runtime::RegisterScene(0, "Other music", [] { MakeMusic(Clip(8, 660)); });
    // The other clip has the same name and length as the first, so the position must not be
    // carried over on the strength of those two alone.
    engine::Runtime::LoadScene(0);
    Frames(1);
    // One frame, about 0.017 seconds, may have played already; a carried-over position would be
    // above 3.
    CHECK(engine::Runtime::FindObjectOfType<Music>()->source()->time() < 0.05f);
}
