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

using engine::AudioClip;
namespace fs = std::filesystem;

namespace {

const fs::path SoundsDir = STILT_SOUNDS_DIR;

struct ClipFacts {
    const char* name;
    float minSeconds, maxSeconds;
    int channels;
    bool loops;
};

constexpr ClipFacts Clips[] = {
    {"button_click", 0.03f, 0.2f, 1, false}, {"reward_claim", 0.4f, 2.0f, 1, false},
    {"module_added", 0.08f, 0.5f, 1, false}, {"module_lost", 0.15f, 0.8f, 1, false},
    {"coin", 0.15f, 0.8f, 1, false},         {"finish_line", 0.8f, 3.0f, 1, false},
    {"bonus_stair", 0.05f, 0.4f, 1, false},  {"fail_water", 0.3f, 1.5f, 1, false},
    {"fail_wall", 0.2f, 1.0f, 1, false},     {"music_loop", 4.0f, 30.0f, 2, true},
    {"ambient_loop", 4.0f, 30.0f, 2, true},
};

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
            if (facts.loops) continue;
            // A feedback sound starts at once and ends on silence, not on a click.
            auto onset = std::find_if(x.begin(), x.end(), [&](float v) { return std::abs(v) > 0.1f * peak; });
            CHECK(onset - x.begin() < clip->frequency() / 100);
            CHECK(std::abs(x.back()) < 0.002f);
        }
    }
}

TEST_CASE("the loops run on through their seam without a jump or a gap") {
    for (const ClipFacts& facts : Clips) {
        if (!facts.loops) continue;
        CAPTURE(facts.name);
        auto clip = AudioClip::LoadWav((SoundsDir / (std::string(facts.name) + ".wav")).string());
        REQUIRE(clip);
        for (int c = 0; c < clip->channels(); ++c) {
            std::vector<float> x = Channel(*clip, c);
            // Around the seam, end and start joined: how sharply the wave bends at the seam
            // against how sharply it bends anywhere else within 10 ms of it. A cut or a missing
            // tail bends far more than any sample near it.
            std::size_t near = static_cast<std::size_t>(clip->frequency()) / 100;
            std::vector<float> ring(x.end() - static_cast<std::ptrdiff_t>(near), x.end());
            ring.insert(ring.end(), x.begin(), x.begin() + static_cast<std::ptrdiff_t>(near));
            auto bend = [&](std::size_t i) { return std::abs(ring[i + 1] - 2 * ring[i] + ring[i - 1]); };
            float sharpestNearby = 0;
            for (std::size_t i = 1; i + 1 < ring.size(); ++i)
                if (i != near - 1 && i != near) sharpestNearby = std::max(sharpestNearby, bend(i));
            CHECK(bend(near - 1) <= sharpestNearby);
            CHECK(bend(near) <= sharpestNearby);
            // Sound on both sides of the seam: a loop that trails off would pulse at every turn.
            std::size_t edge = static_cast<std::size_t>(clip->frequency()) / 10;
            float whole = Rms(x, 0, x.size());
            CHECK(Rms(x, 0, edge) > 0.3f * whole);
            CHECK(Rms(x, x.size() - edge, edge) > 0.3f * whole);
        }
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
