/*
 * Builds clips of interleaved 16-bit samples from WAV data or from a computed sine. LoadWav reads
 * a whole file and passes its bytes to FromWav, where Parse finds the format and the sample bytes
 * before they are converted. Both FromWav and Tone end in the constructor, which trims the samples
 * and takes the next id. Parse reports trouble as text, and the loaders turn that into a log
 * entry, the optional error string and a null pointer.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Counting starts at 1, so 0 is not handed out unless the 32-bit counter wraps.
std::uint32_t nextClipId = 1;
// Sound effects and music loops are a few megabytes; anything far larger is not a clip of ours.
constexpr std::size_t MaxWavBytes = 256u * 1024u * 1024u;

// Joins four little-endian bytes by shifts, so neither the host's byte order nor the alignment of
// p matters. The bytes 44 AC 00 00 (hex) give 44100. The caller must know that four bytes are
// there.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Stays at zero until Parse fills it, and is meaningful only when Parse returned an empty string.
struct Format {
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// Walks the RIFF chunks; every length is checked against what is left before it is used.
std::string Parse(std::span<const std::uint8_t> b, Format& fmt, std::span<const std::uint8_t>& pcm) {
    // The size test must come first: it stops the two views from reading past a shorter buffer.
    // The RIFF length in bytes 4 to 7 is not used.
    if (b.size() < 12 || std::string_view(reinterpret_cast<const char*>(b.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(b.data() + 8), 4) != "WAVE")
        return "not a RIFF/WAVE file";
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id(reinterpret_cast<const char*>(b.data() + at), 4);
        std::size_t size = U32(b.data() + at + 4);
        at += 8;
        // Subtracting is sound because at is no larger than b.size() here, while at + size could
        // wrap where size_t has 32 bits.
        if (size > b.size() - at) return "chunk '" + std::string(id) + "' runs past the end of the file";
        const std::uint8_t* body = b.data() + at;
        if (id == "fmt ") {
            if (size < 16) return "format chunk is too short";
            int tag = U16(body);
            // The 40-byte minimum guarantees that bytes 24 and 25 of the body exist.
            if (tag == 0xFFFE && size >= 40) tag = U16(body + 24); // extensible: the sub-format decides
            if (tag != 1) return "unsupported encoding " + std::to_string(tag) + " (only PCM)";
            fmt.channels = U16(body + 2);
            fmt.rate = static_cast<int>(U32(body + 4));
            fmt.bits = U16(body + 14);
            if (fmt.channels != 1 && fmt.channels != 2)
                return "unsupported channel count " + std::to_string(fmt.channels) + " (mono or stereo only)";
            if (fmt.bits != 8 && fmt.bits != 16)
                return "unsupported sample size of " + std::to_string(fmt.bits) + " bits (8 or 16 only)";
            // A stored rate of 2^31 or more turns negative in the cast to int, so the first test
            // catches it.
            if (fmt.rate <= 0 || fmt.rate > 384000) return "invalid sample rate " + std::to_string(fmt.rate);
            // Block alignment is the bytes in one frame: 16-bit stereo needs 2 * 16 / 8 = 4.
            // FromWav relies on samples being packed this tightly.
            if (U16(body + 12) != fmt.channels * fmt.bits / 8)
                return "block alignment does not match the format";
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return "data chunk comes before the format chunk";
            // pcm is a view into the caller's bytes, not a copy, so they must outlive it. Parsing
            // ends here, and later chunks are not looked at.
            pcm = b.subspan(at, size);
            return {};
        }
        // A chunk of 5 bytes moves on by 6. If the last chunk lacks its padding, at lands one past
        // the end and the loop condition stops the walk.
        at += size + (size & 1); // chunks are padded to even sizes
    }
    return haveFormat ? "no data chunk" : "no format chunk";
}

} // namespace

// Anything but 2 channels becomes mono and a rate of 0 or less becomes 44100, so samples() and
// length() never divide by zero.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> interleaved, int channels, int rate)
    : clipName(std::move(name)), data(std::move(interleaved)), channelCount(channels == 2 ? 2 : 1),
      sampleRate(rate > 0 ? rate : 44100), clipId(nextClipId++) {
    // Seven stereo values become six, which is three whole frames.
    data.resize(data.size() - data.size() % static_cast<std::size_t>(channelCount));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::uint8_t> bytes, const std::string& name,
                                              std::string* error) {
    Format fmt;
    std::span<const std::uint8_t> pcm;
    std::string problem = Parse(bytes, fmt, pcm);
    if (!problem.empty()) {
        std::string message = name + ": " + problem;
        Log::Error("AudioClip", message);
        if (error) *error = message;
        return nullptr;
    }
    std::vector<std::int16_t> samples;
    if (fmt.bits == 8) {
        // 8-bit WAV is unsigned around 128.
        samples.reserve(pcm.size());
        // The extremes fit in 16 bits: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        for (std::uint8_t s : pcm)
            samples.push_back(static_cast<std::int16_t>((static_cast<int>(s) - 128) * 256));
    } else {
        samples.reserve(pcm.size() / 2);
        // Testing i + 1 leaves out a lone last byte when the data has an odd size.
        for (std::size_t i = 0; i + 1 < pcm.size(); i += 2)
            samples.push_back(static_cast<std::int16_t>(U16(pcm.data() + i)));
    }
    std::string stem = name;
    // The folder goes first, so a dot in a folder name is not taken for the extension.
    // "sfx.v2/hit.wav" becomes "hit", while a name such as ".wav" keeps its leading dot.
    if (auto slash = stem.find_last_of("/\\"); slash != std::string::npos) stem.erase(0, slash + 1);
    if (auto dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.erase(dot);
    return std::make_shared<AudioClip>(stem, std::move(samples), fmt.channels, fmt.rate);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& problem) -> std::shared_ptr<AudioClip> {
        std::string message = path + ": " + problem;
        Log::Error("AudioClip", message);
        if (error) *error = message;
        return nullptr;
    };
    // Opening at the end makes tellg give the file's size, which is why the seek back to 0 must
    // come before the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return fail("cannot open the file");
    std::streamoff size = in.tellg();
    if (size < 0) return fail("cannot read the file");
    // Checked before the buffer is allocated. The negative case has to be ruled out earlier, as
    // the cast would make it huge.
    if (static_cast<std::size_t>(size) > MaxWavBytes) return fail("file is too large for a sound clip");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return fail("cannot read the file");
    return FromWav(bytes, path, error);
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequencyHz, float seconds, int sampleRate,
                                           int channels, float amplitude) {
    // Settled here as well as in the constructor, because the frame count and the phase below
    // depend on both values.
    channels = channels == 2 ? 2 : 1;
    sampleRate = sampleRate > 0 ? sampleRate : 22050;
    // Half a second at 22050 Hz gives 11025 frames, and a negative length gives an empty clip.
    auto frames =
        static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * static_cast<float>(sampleRate)));
    std::vector<std::int16_t> data;
    data.reserve(frames * static_cast<std::size_t>(channels));
    // Scaling by 32767 keeps a full-level peak within 16 bits on both sides of zero.
    float level = Mathf::Clamp01(amplitude) * 32767.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        float phase = 2.0f * Mathf::PI * frequencyHz * static_cast<float>(i) / static_cast<float>(sampleRate);
        auto s = static_cast<std::int16_t>(std::lround(std::sin(phase) * level));
        for (int c = 0; c < channels; ++c)
            data.push_back(s);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(data), channels, sampleRate);
}

} // namespace engine
