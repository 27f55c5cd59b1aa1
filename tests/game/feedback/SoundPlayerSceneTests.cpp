// The game scene's sound players built from the build's clips, and from a sound folder that lacks
// some of them.
#include <doctest/doctest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "game/feedback/SoundPlayerFixture.h"
#include "src/core/assets/SoundLibrary.h"
#include "src/feedback/CurrencyChangedAudio.h"
#include "src/scene/AudioSettingsScene.h"
#include "src/scene/PanelTemplates.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct SoundSceneFixture : testing::SoundPlayerFixture {
    fs::path folder = fs::temp_directory_path() / ("stilt-sounds-" + std::to_string(getpid()));

    SoundSceneFixture() {
        Runtime::RegisterScene(0, "Sounds", [] {
            stilt::BuildScreens();
            stilt::BuildAudioAndSettings();
        });
    }
    ~SoundSceneFixture() {
        SoundLibrary::Clear();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    static void Build() {
        Runtime::LoadScene(0);
        Frames(2);
    }
    // The music loops on its source and the ambience plays: both players are there.
    static void CheckLoopsPlay() {
        auto* music = Runtime::FindObjectOfType<Music>();
        auto* ambient = Runtime::FindObjectOfType<AmbientSound>();
        REQUIRE(music);
        REQUIRE(ambient);
        CHECK(music->source()->isPlaying());
        CHECK(music->source()->loop());
        CHECK(ambient->source()->isPlaying());
        CHECK(ambient->audioClip->length() > ambient->transitionDuration);
    }
};

} // namespace

TEST_CASE_FIXTURE(SoundSceneFixture,
                  "with the build's clips the music and the ambience play from the start") {
    SoundLibrary::SetFolder(STILT_SOUNDS_DIR);
    LogCapture log;
    Build();
    CHECK(log.Count(LogLevel::Warning) == 0);
    CheckLoopsPlay();
    REQUIRE(Runtime::FindObjectOfType<CurrencyChangedAudio>()->audioClips.size() == 1);
}

TEST_CASE_FIXTURE(
    SoundSceneFixture,
    "a clip missing from the build is one warning naming it, however often the scene is built") {
    fs::create_directories(folder);
    fs::copy_file(fs::path(STILT_SOUNDS_DIR) / "music_loop.wav", folder / "music_loop.wav");
    SoundLibrary::SetFolder(folder);
    LogCapture log;
    Build();
    Build();
    // Five clips are missing; two of them serve two players each.
    CHECK(log.Count(LogLevel::Warning) == 5);
    for (const char* missing :
         {"ambient_loop.wav", "unlock.wav", "select.wav", "currency.wav", "victory.wav"}) {
        CAPTURE(missing);
        CHECK(log.Contains(LogLevel::Warning, std::string("[AudioSettingsScene] ") +
                                                  (folder / missing).string() + ": no such sound file"));
    }
    // What is there plays; what is not stays silent.
    CHECK(Runtime::FindObjectOfType<Music>()->source()->isPlaying());
    CHECK_FALSE(Runtime::FindObjectOfType<AmbientSound>()->source()->isPlaying());
    CHECK(Runtime::FindObjectOfType<CurrencyChangedAudio>()->audioClips.empty());
}

TEST_CASE_FIXTURE(SoundSceneFixture,
                  "from the recipes the first frame makes no loop: the music and the ambience come after") {
    SoundLibrary::UseRecipes();
    LogCapture log;
    Runtime::LoadScene(0);
    Frames(1);
    CHECK_FALSE(Runtime::FindObjectOfType<Music>());
    CHECK_FALSE(Runtime::FindObjectOfType<AmbientSound>());
    CHECK(SoundLibrary::LongClipsPending());
    REQUIRE(Runtime::FindObjectOfType<CurrencyChangedAudio>()->audioClips.size() == 1);

    // One loop a frame, then the players.
    Frames(4);
    CHECK_FALSE(SoundLibrary::LongClipsPending());
    CheckLoopsPlay();
    CHECK(log.Count(LogLevel::Warning) == 0);

    // The next scene has its music at once.
    Runtime::LoadScene(0);
    Frames(1);
    REQUIRE(Runtime::FindObjectOfType<Music>());
    CHECK(Runtime::FindObjectOfType<Music>()->source()->isPlaying());
}
