#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "src/feedback/AmbientSound.h"

using engine::AudioClip;
namespace fs = std::filesystem;

namespace {

const fs::path SoundsDir = STILT_SOUNDS_DIR;

// How the game plays a clip: once, on a looping source, or again before each play ends (the
// ambience, overlapped by its player's transition).
enum class Kind { OneShot, Loop, Overlap };

struct ClipFacts {
    const char* name;
    float minSeconds, maxSeconds;
    int channels;
    Kind kind;
};

constexpr ClipFacts Clips[] = {
    {"button_click", 0.03f, 0.2f, 1, Kind::OneShot}, {"reward_claim", 0.4f, 2.0f, 1, Kind::OneShot},
    {"module_added", 0.08f, 0.5f, 1, Kind::OneShot}, {"module_lost", 0.15f, 0.8f, 1, Kind::OneShot},
    {"coin", 0.15f, 0.8f, 1, Kind::OneShot},         {"finish_line", 0.8f, 3.0f, 1, Kind::OneShot},
    {"bonus_stair", 0.05f, 0.4f, 1, Kind::OneShot},  {"fail_water", 0.3f, 1.5f, 1, Kind::OneShot},
    {"fail_wall", 0.2f, 1.0f, 1, Kind::OneShot},     {"victory", 0.5f, 2.0f, 1, Kind::OneShot},
    {"currency", 0.2f, 1.0f, 1, Kind::OneShot},      {"unlock", 0.5f, 2.0f, 1, Kind::OneShot},
    {"select", 0.05f, 0.3f, 1, Kind::OneShot},       {"music_loop", 4.0f, 30.0f, 2, Kind::Loop},
    {"ambient_loop", 4.0f, 30.0f, 2, Kind::Overlap},
};

std::shared_ptr<AudioClip> Load(const char* name) {
    return AudioClip::LoadWav((SoundsDir / (std::string(name) + ".wav")).string());
}

// One channel of a clip as floats in [-1, 1].
std::vector<float> Channel(const AudioClip& clip, int channel) {
    std::vector<float> out;
    const std::vector<std::int16_t>& pcm = clip.pcm();
    for (std::size_t i = static_cast<std::size_t>(channel); i < pcm.size(); i += clip.channels())
        out.push_back(pcm[i] / 32768.0f);
    return out;
}

float Peak(const std::vector<float>& x) {
    float peak = 0;
    for (float v : x)
        peak = std::max(peak, std::abs(v));
    return peak;
}

float Rms(const std::vector<float>& x, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += double(x[i]) * x[i];
    return static_cast<float>(std::sqrt(sum / count));
}

} // namespace

TEST_CASE("every generated clip loads, has a sane length and peaks below full scale") {
    for (const ClipFacts& facts : Clips) {
        CAPTURE(facts.name);
        std::string error;
        auto clip = AudioClip::LoadWav((SoundsDir / (std::string(facts.name) + ".wav")).string(), &error);
        REQUIRE_MESSAGE(clip, error);
        CHECK(clip->channels() == facts.channels);
        CHECK(clip->frequency() == 44100);
        CHECK(clip->length() >= facts.minSeconds);
        CHECK(clip->length() <= facts.maxSeconds);
        for (int c = 0; c < clip->channels(); ++c) {
            std::vector<float> x = Channel(*clip, c);
            float peak = Peak(x);
            // Audible, and never touching full scale (the generator aims at -0.5 dBFS or lower).
            CHECK(peak >= 0.25f);
            CHECK(peak <= 0.95f);
            if (facts.kind != Kind::OneShot) continue;
            // A feedback sound starts at once and ends on silence, not on a click.
            auto onset = std::find_if(x.begin(), x.end(), [&](float v) { return std::abs(v) > 0.1f * peak; });
            CHECK(onset - x.begin() < clip->frequency() / 100);
            CHECK(std::abs(x.back()) < 0.002f);
        }
    }
}

namespace {

// How sharply the wave bends at `seam` (between two samples) against how sharply it bends
// anywhere else within 10 ms of it: a cut or a missing tail bends far more than any sample near it.
void CheckSmoothAt(const std::vector<float>& x, std::size_t seam, int rate) {
    std::size_t near = static_cast<std::size_t>(rate) / 100;
    REQUIRE(seam >= near);
    REQUIRE(seam + near <= x.size());
    auto bend = [&](std::size_t i) { return std::abs(x[i + 1] - 2 * x[i] + x[i - 1]); };
    float sharpestNearby = 0;
    for (std::size_t i = seam - near + 1; i + 1 < seam + near; ++i)
        if (i != seam - 1 && i != seam) sharpestNearby = std::max(sharpestNearby, bend(i));
    CHECK(bend(seam - 1) <= sharpestNearby);
    CHECK(bend(seam) <= sharpestNearby);
}

} // namespace

TEST_CASE("the music loop runs on through its seam without a jump or a gap") {
    auto clip = Load("music_loop");
    REQUIRE(clip);
    for (int c = 0; c < clip->channels(); ++c) {
        CAPTURE(c);
        std::vector<float> x = Channel(*clip, c);
        // The last sample leads into the first as any sample into the next.
        std::size_t near = static_cast<std::size_t>(clip->frequency()) / 100;
        std::vector<float> ring(x.end() - static_cast<std::ptrdiff_t>(near), x.end());
        ring.insert(ring.end(), x.begin(), x.begin() + static_cast<std::ptrdiff_t>(near));
        CheckSmoothAt(ring, near, clip->frequency());
        // Sound on both sides of the seam: a loop that trails off would pulse at every turn.
        std::size_t edge = static_cast<std::size_t>(clip->frequency()) / 10;
        float whole = Rms(x, 0, x.size());
        CHECK(Rms(x, 0, edge) > 0.3f * whole);
        CHECK(Rms(x, x.size() - edge, edge) > 0.3f * whole);
    }
}

TEST_CASE("the ambience played over itself by its player runs on without a jump, a dip or a swell") {
    auto clip = Load("ambient_loop");
    REQUIRE(clip);
    const int rate = clip->frequency();
    const auto overlap = static_cast<std::size_t>(AmbientSound::DefaultTransitionDuration * rate);
    for (int c = 0; c < clip->channels(); ++c) {
        CAPTURE(c);
        std::vector<float> x = Channel(*clip, c);
        // One play alone starts and ends on silence.
        CHECK(std::abs(x.front()) < 0.002f);
        CHECK(std::abs(x.back()) < 0.002f);
        // Three plays as the player starts them, each `overlap` before the last one ends.
        const std::size_t period = x.size() - overlap;
        std::vector<float> stream(3 * period + overlap, 0.0f);
        for (std::size_t play = 0; play < 3; ++play)
            for (std::size_t i = 0; i < x.size(); ++i)
                stream[play * period + i] += x[i];
        // Where the second and third plays begin and where the first and second end.
        for (std::size_t seam : {period, period + overlap, 2 * period, 2 * period + overlap}) {
            CAPTURE(seam);
            CheckSmoothAt(stream, seam, rate);
        }
        // The clip's last `overlap` seconds carry what its first ones carry, fading out as those
        // fade in (tail = c * (1 - u), head = c * u): two plays so overlapped add up to c exactly,
        // the loop running on at its own level. Multiplied out, so no gain near 0 is divided by.
        float worst = 0;
        for (std::size_t k = 0; k < overlap; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(overlap);
            worst = std::max(worst, std::abs(x[period + k] * u - x[k] * (1 - u)));
        }
        CHECK(worst < 2.0f / 32768);
        // And the loop carries sound through the overlap, not only around it.
        float whole = Rms(stream, period, period);
        CHECK(Rms(stream, 2 * period, overlap) > 0.5f * whole);
    }
}

TEST_CASE("the sound list names every clip with its length") {
    std::ifstream list(SoundsDir / "sounds.txt");
    REQUIRE(list);
    std::set<std::string> listed;
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string name;
        double seconds = 0;
        int channels = 0;
        fields >> name >> seconds >> channels;
        CAPTURE(line);
        auto clip = AudioClip::LoadWav((SoundsDir / (name + ".wav")).string());
        REQUIRE(clip);
        CHECK(seconds == doctest::Approx(clip->length()).epsilon(1e-3));
        CHECK(channels == clip->channels());
        listed.insert(name);
    }
    std::set<std::string> expected;
    for (const ClipFacts& facts : Clips)
        expected.insert(facts.name);
    CHECK(listed == expected);
}
