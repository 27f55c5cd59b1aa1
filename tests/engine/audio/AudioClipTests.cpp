/*
 * Builds small WAV files byte by byte, hands them to AudioClip through a temporary file or
 * straight from memory, and checks the decoded samples or the refusal. A default Wav describes a
 * valid format, and the failing cases change one of its fields, damage the built bytes or pass
 * none at all. A refusal by LoadWav has to show up twice, in the error string and in the captured
 * log. Generated tones are checked for length, peak and silence.
 */
#include <doctest/doctest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as RIFF needs, whatever the byte order of the host; bits above the
// sixteenth are dropped.
void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters, so a shorter tag would be read past its end; "fmt " needs its
// trailing space.
void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

struct Wav {
    int format = 1;
    int channels = 1;
    int rate = 8000;
    int bits = 16;
    Bytes data;
    // An extra chunk before the data, with an odd size so its padding byte matters.
    bool listChunk = false;
    bool formatChunk = true;
    bool dataChunk = true;
    // Claimed data size beyond the bytes present.
    std::uint32_t extraClaim = 0;

    // The body is built first because the RIFF size counts everything after itself, the WAVE tag
    // included. With 4 data bytes and no LIST chunk that is 4 + 24 + 12 = 40.
    Bytes Build() const {
        Bytes body;
        PutTag(body, "WAVE");
        if (formatChunk) {
            PutTag(body, "fmt ");
            Put32(body, 16);
            Put16(body, static_cast<unsigned>(format));
            Put16(body, static_cast<unsigned>(channels));
            Put32(body, static_cast<std::uint32_t>(rate));
            // Bytes per second, then bytes per sample frame below: 16-bit stereo at 22050 Hz gives
            // 88200 and 4.
            Put32(body, static_cast<std::uint32_t>(rate * channels * bits / 8));
            Put16(body, static_cast<unsigned>(channels * bits / 8));
            Put16(body, static_cast<unsigned>(bits));
        }
        if (listChunk) {
            PutTag(body, "LIST");
            // Claims 3 bytes but stores 4, since RIFF pads an odd chunk without counting the pad.
            // A reader that skipped only 3 would look for the data tag one byte early.
            Put32(body, 3);
            body.insert(body.end(), {'a', 'b', 'c', 0});
        }
        if (dataChunk) {
            PutTag(body, "data");
            Put32(body, static_cast<std::uint32_t>(data.size()) + extraClaim);
            body.insert(body.end(), data.begin(), data.end());
        }
        Bytes file;
        PutTag(file, "RIFF");
        Put32(file, static_cast<std::uint32_t>(body.size()));
        file.insert(file.end(), body.begin(), body.end());
        return file;
    }
};

struct TempFile {
    std::filesystem::path path;
    explicit TempFile(const Bytes& bytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "stilt-audio-XXXXXX").string();
        // mkstemp fills in the X's inside the string's own buffer, so pattern holds the real name
        // afterwards. The descriptor is only needed to reserve that name and is closed before the
        // stream opens the file again.
        int fd = mkstemp(pattern.data());
        REQUIRE(fd >= 0);
        close(fd);
        path = pattern;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when the constructor returns.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(path); }
};

} // namespace

TEST_CASE("PCM WAV files load as 16-bit clips") {
    SUBCASE("16-bit stereo") {
        Wav wav;
        wav.channels = 2;
        wav.rate = 22050;
        // Two interleaved stereo frames. Read as signed 16-bit values, 0xFFFF is -1 and 0x8000 is
        // -32768; samples() counts per channel, hence 2 and not 4.
        for (unsigned v : {0x0001u, 0xFFFFu, 0x7FFFu, 0x8000u})
            Put16(wav.data, v);
        wav.listChunk = true;
        TempFile file(wav.Build());
        auto clip = AudioClip::LoadWav(file.path.string());
        REQUIRE(clip);
        CHECK(clip->channels() == 2);
        CHECK(clip->frequency() == 22050);
        CHECK(clip->samples() == 2);
        CHECK(clip->pcm() == std::vector<std::int16_t>{1, -1, 32767, -32768});
        CHECK(clip->length() == doctest::Approx(2.0 / 22050));
        CHECK(clip->name() == file.path.stem().string());
    }
    SUBCASE("8-bit mono is centred on 128") {
        Wav wav;
        wav.bits = 8;
        wav.data = {128, 255, 0};
        auto clip = AudioClip::FromWav(wav.Build(), "blip.wav");
        REQUIRE(clip);
        CHECK(clip->name() == "blip");
        CHECK(clip->channels() == 1);
        // Each byte becomes (value - 128) * 256: 255 gives 127 * 256 = 32512 and 0 gives -32768.
        CHECK(clip->pcm() == std::vector<std::int16_t>{0, 32512, -32768});
    }
}

TEST_CASE("a bad WAV file is refused with an error naming the file and the problem") {
    auto withData = [](Wav w) {
        Put16(w.data, 1000);
        Put16(w.data, 2000);
        return w;
    };
    Wav base = withData(Wav{});
    struct Case {
        const char* what;
        Bytes bytes;
        const char* problem;
    };
    Wav w24 = base, wFloat = base, wThree = base, wNoData = base, wNoFmt = base, wLong = base, wRate = base;
    w24.bits = 24;
    wFloat.format = 3;
    wThree.channels = 3;
    wNoData.dataChunk = false;
    wNoFmt.formatChunk = false;
    wLong.extraClaim = 100;
    wRate.rate = 0;
    Bytes truncatedHeader = base.Build();
    // The WAVE tag sits at offsets 8 to 11, so ten bytes cut it in half, and overwriting offset 8
    // below spoils its first letter.
    truncatedHeader.resize(10);
    Bytes notWave = base.Build();
    notWave[8] = 'X';
    const std::vector<Case> cases = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"cut inside the header", truncatedHeader, "not a RIFF/WAVE file"},
        {"not WAVE", notWave, "not a RIFF/WAVE file"},
        {"24-bit", w24.Build(), "unsupported sample size of 24 bits"},
        {"float samples", wFloat.Build(), "unsupported encoding 3"},
        {"three channels", wThree.Build(), "unsupported channel count 3"},
        {"no data", wNoData.Build(), "no data chunk"},
        {"no format", wNoFmt.Build(), "data chunk comes before the format chunk"},
        {"data cut short", wLong.Build(), "chunk 'data' runs past the end of the file"},
        {"zero sample rate", wRate.Build(), "invalid sample rate 0"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        TempFile file(c.bytes);
        LogCapture log;
        std::string error;
        CHECK_FALSE(AudioClip::LoadWav(file.path.string(), &error));
        // Finding the path at position 0 means the message begins with it, not merely that it
        // appears somewhere.
        CHECK(error.find(file.path.string()) == 0);
        CHECK(error.find(c.problem) != std::string::npos);
        CHECK(log.Contains(LogLevel::Error, "[AudioClip] " + file.path.string() + ": " + c.problem));
    }
}

TEST_CASE("a missing WAV file is reported by path") {
    LogCapture log;
    std::string error;
    CHECK_FALSE(AudioClip::LoadWav("/nonexistent/folder/jump.wav", &error));
    CHECK(error == "/nonexistent/folder/jump.wav: cannot open the file");
    CHECK(log.Contains(LogLevel::Error, "[AudioClip] /nonexistent/folder/jump.wav: cannot open the file"));
}

TEST_CASE("tones are made in memory with the asked length and shape") {
    auto tone = AudioClip::Tone("beep", 1000, 0.5f, 8000, 2, 1.0f);
    CHECK(tone->name() == "beep");
    CHECK(tone->channels() == 2);
    CHECK(tone->samples() == 4000);
    CHECK(tone->length() == doctest::Approx(0.5));
    // A quarter period into 1 kHz at 8 kHz is sample 2: the peak, on both channels.
    CHECK(tone->pcm()[4] == 32767);
    // Stereo samples are interleaved, so sample 2 lies at index 2 * 2 = 4 for the first channel
    // and 5 for the second.
    CHECK(tone->pcm()[5] == 32767);
    auto silence = AudioClip::Tone("hush", 0, 0.1f);
    for (std::int16_t s : silence->pcm())
        REQUIRE(s == 0);
    // A negative length gives a clip with no samples, not a null handle: the result is
    // dereferenced right away.
    CHECK(AudioClip::Tone("none", 440, -1)->samples() == 0);
}
