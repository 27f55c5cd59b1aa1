#include <doctest/doctest.h>

#include <string>

#include "engine/core/Log.h"
#include "src/core/assets/SoundLibrary.h"

using engine::LogCapture;
using engine::LogLevel;

TEST_CASE("sound clips are read once from the sound folder, and names cannot leave it") {
    SoundLibrary::SetFolder(STILT_SOUNDS_DIR);
    std::string problem;
    engine::AudioClipHandle coin = SoundLibrary::Find("coin.wav", problem);
    REQUIRE_MESSAGE(coin, problem);
    CHECK(SoundLibrary::Find("coin.wav") == coin);

    for (const char* name : {"../sounds/coin.wav", "/etc/passwd", "nothere.wav"}) {
        CAPTURE(name);
        LogCapture log;
        CHECK_FALSE(SoundLibrary::Find(name, problem));
        CHECK_FALSE(problem.empty());
        // Left to the caller, which names the data that asked for it.
        CHECK(log.Lines().empty());
    }
    CHECK(problem.find("nothere.wav: no such sound file") != std::string::npos);

    // Without a folder (tests, tools) nothing plays, and that is said once.
    SoundLibrary::Clear();
    LogCapture log;
    CHECK_FALSE(SoundLibrary::Find("coin.wav", problem));
    CHECK_FALSE(SoundLibrary::Find("coin.wav", problem));
    CHECK(problem.empty());
    CHECK(log.Count(LogLevel::Warning) == 1);
}

TEST_CASE("from the recipes the clips are those of the build's files, the loops made one at a time") {
    SoundLibrary::UseRecipes();
    std::string problem;
    engine::AudioClipHandle coin = SoundLibrary::Find("coin.wav", problem);
    REQUIRE_MESSAGE(coin, problem);
    auto file = engine::AudioClip::LoadWav(std::string(STILT_SOUNDS_DIR) + "/coin.wav");
    REQUIRE(file);
    CHECK(coin->name() == file->name());
    CHECK(coin->pcm() == file->pcm());
    CHECK(SoundLibrary::Find("coin.wav") == coin);

    for (const char* name : {"coin", "coin.ogg", "../coin.wav", "nothere.wav", ".wav"}) {
        CAPTURE(name);
        CHECK_FALSE(SoundLibrary::Find(name, problem));
        CHECK(problem == std::string(name) + ": no such sound among the game's recipes");
    }

    // The music and the ambience, one call each; the one-shots asked for above were never pending.
    CHECK(SoundLibrary::LongClipsPending());
    SoundLibrary::MakeNextLongClip();
    CHECK(SoundLibrary::LongClipsPending());
    SoundLibrary::MakeNextLongClip();
    CHECK_FALSE(SoundLibrary::LongClipsPending());
    engine::AudioClipHandle music = SoundLibrary::Find("music_loop.wav");
    REQUIRE(music);
    CHECK(music->channels() == 2);
    CHECK(music->length() == doctest::Approx(16.0));

    // A folder has nothing pending, even with clips never asked for.
    SoundLibrary::SetFolder(STILT_SOUNDS_DIR);
    CHECK_FALSE(SoundLibrary::LongClipsPending());
    SoundLibrary::Clear();
    CHECK_FALSE(SoundLibrary::LongClipsPending());
}
