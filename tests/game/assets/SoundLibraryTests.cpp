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
