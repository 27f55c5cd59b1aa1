#pragma once
// The game's sound clips as recipes for the synthesizer (engine/audio/Synth) instead of recorded
// files: the feedback events (button_click, reward_claim, module_added, module_lost, coin,
// finish_line, bonus_stair, fail_water, fail_wall), the event-bound players' sounds (victory,
// currency, unlock, select), the music (music_loop, whose end runs seamlessly into its start on a
// looping source) and the ambience (ambient_loop, played again AmbientOverlap seconds before each
// play ends: it fades in and out over that time, and two plays so overlapped add up to a seamless
// loop). tools/sound-gen writes them as WAV files for the desktop; the browser makes them at start,
// so both hear the same samples. Every clip is normalised to its own peak below full scale.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

class SoundRecipes {
public:
    static constexpr int SampleRate = 44100;
    // Nothing may come closer to full scale than this.
    static constexpr float PeakLimit = 0.95f;
    // Seconds by which the ambience's plays overlap: the ambient player's transition.
    static constexpr double AmbientOverlap = 2.0;

    // How a clip is played, and so how it must end.
    enum class Kind {
        OneShot, // once, ending on silence
        Loop,    // on a looping source: its end runs into its start
        Overlap, // again before it ends: fades in and out
    };

    struct Recipe {
        // The clip's name, the file name without ".wav".
        const char* name;
        float peak;
        Kind kind;
        engine::Synth (*make)();
        // Loops are long to make: worth doing after the first frame rather than in it.
        bool IsLong() const { return kind != Kind::OneShot; }
    };

    // A clip as it is played: 16-bit PCM, interleaved.
    struct Clip {
        std::vector<std::int16_t> pcm;
        int channels = 1;
        int sampleRate = SampleRate;
        // Of the 16-bit samples, in [0, 1].
        float peak = 0;
        double seconds() const { return static_cast<double>(pcm.size()) / channels / sampleRate; }
    };

    static std::span<const Recipe> All();
    // The recipe of a clip name ("coin"), or null.
    static const Recipe* Find(std::string_view name);
    // Synthesizes a clip. False, with `error` naming the clip, when it comes out silent or too close
    // to clipping: a broken recipe, never shipped.
    static bool Make(const Recipe& recipe, Clip& clip, std::string& error);
};
