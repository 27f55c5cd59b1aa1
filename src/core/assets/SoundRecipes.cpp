#include "src/core/assets/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using engine::Synth;
using Note = engine::SynthNote;
using Noise = engine::SynthNoise;
using Envelope = engine::SynthEnvelope;
using Wave = engine::SynthWave;

double Midi(int note) {
    return Synth::Midi(note);
}

Note Tone(double start, double duration, double hz, float amplitude, Envelope envelope,
          Wave wave = Wave::Sine, int harmonics = 8) {
    Note n;
    n.start = start;
    n.duration = duration;
    n.frequency = hz;
    n.amplitude = amplitude;
    n.envelope = envelope;
    n.wave = wave;
    n.harmonics = harmonics;
    return n;
}

Note Glide(Note n, double toHz) {
    n.endFrequency = toHz;
    return n;
}

Noise Hiss(double start, double duration, float amplitude, Envelope envelope, double lowpass, double highpass,
           std::uint32_t seed) {
    Noise n;
    n.start = start;
    n.duration = duration;
    n.amplitude = amplitude;
    n.envelope = envelope;
    n.lowpass = lowpass;
    n.highpass = highpass;
    n.seed = seed;
    return n;
}

// A soft pop that falls in pitch: the press of a button.
Synth ButtonClick() {
    Synth s(SoundRecipes::SampleRate, 0.09, 1, false);
    s.Add(Glide(Tone(0, 0.012, 1500, 0.8f, {0.0008, 0.012, 0.03}), 800));
    s.Add(Tone(0, 0.004, 3000, 0.2f, {0.0005, 0.004, 0.01}, Wave::Triangle, 3));
    s.Add(Hiss(0, 0.006, 0.3f, {0.0005, 0.003, 0.004}, 7000, 1500, 11));
    return s;
}

// A rising arpeggio of bells with a sparkle on top: something was earned.
Synth RewardClaim() {
    Synth s(SoundRecipes::SampleRate, 1.4, 1, false);
    const int notes[] = {84, 88, 91, 96}; // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i)
        s.AddBell(0.07 * i, Midi(notes[i]), i == 3 ? 0.9f : 0.7f, i == 3 ? 0.6 : 0.35);
    s.AddBell(0.32, Midi(100), 0.22f, 0.25); // E7
    s.AddBell(0.40, Midi(103), 0.18f, 0.25); // G7
    s.Add(Tone(0.0, 0.5, Midi(72), 0.18f, {0.08, 0.5, 0.4}));
    s.Echo(0.12, 0.3f, 0.35f);
    return s;
}

// A quick upward bloop: a block lands on the stack.
Synth ModuleAdded() {
    Synth s(SoundRecipes::SampleRate, 0.24, 1, false);
    s.Add(Glide(Tone(0, 0.07, Midi(67), 0.8f, {0.002, 0.06, 0.08}), Midi(79)));
    s.Add(Glide(Tone(0, 0.07, Midi(67), 0.25f, {0.002, 0.05, 0.06}, Wave::Triangle, 4), Midi(79)));
    s.Add(Tone(0.05, 0.03, Midi(86), 0.25f, {0.002, 0.04, 0.06}));
    s.Add(Hiss(0, 0.004, 0.2f, {0.0005, 0.003, 0.004}, 5000, 800, 23));
    return s;
}

// A falling wobble with a crack: a block breaks away.
Synth ModuleLost() {
    Synth s(SoundRecipes::SampleRate, 0.46, 1, false);
    Note fall = Glide(Tone(0, 0.3, 660, 0.8f, {0.004, 0.18, 0.12}, Wave::Triangle, 6), 196);
    fall.tremoloHz = 14;
    fall.tremoloDepth = 0.35;
    s.Add(fall);
    s.Add(Glide(Tone(0, 0.3, 330, 0.15f, {0.004, 0.18, 0.12}, Wave::Square, 5), 98));
    s.Add(Hiss(0, 0.05, 0.35f, {0.001, 0.03, 0.03}, 2500, 300, 37));
    return s;
}

// The classic two-note coin: a short B5, then a ringing E6.
Synth CoinGain() {
    Synth s(SoundRecipes::SampleRate, 0.5, 1, false);
    s.Add(Tone(0, 0.07, Midi(83), 0.5f, {0.001, 0, 0.005}, Wave::Square, 5));
    s.Add(Tone(0, 0.07, Midi(83), 0.35f, {0.001, 0, 0.005}));
    s.Add(Tone(0.07, 0.08, Midi(88), 0.5f, {0.001, 0.15, 0.25}, Wave::Square, 5));
    s.Add(Tone(0.07, 0.08, Midi(88), 0.35f, {0.001, 0.15, 0.25}));
    s.Echo(0.09, 0.2f, 0.2f);
    return s;
}

// A short brass fanfare up to a held C major chord, a drum hit and a cymbal wash.
Synth FinishLine() {
    Synth s(SoundRecipes::SampleRate, 2.1, 1, false);
    const int run[] = {67, 72, 76}; // G4 C5 E5
    for (int i = 0; i < 3; ++i) {
        Note n = Tone(0.12 * i, 0.1, Midi(run[i]), 0.5f, {0.015, 0, 0.04}, Wave::Saw, 10);
        n.softness = 0.6;
        s.Add(n);
    }
    Note top = Tone(0.36, 0.8, Midi(79), 0.55f, {0.02, 1.2, 0.5}, Wave::Saw, 10); // G5
    top.softness = 0.6;
    top.tremoloHz = 5.5;
    top.tremoloDepth = 0.12;
    s.Add(top);
    for (int chord : {60, 64, 67, 72}) { // C4 E4 G4 C5
        Note n = Tone(0.36, 0.8, Midi(chord), 0.28f, {0.03, 1.5, 0.5}, Wave::Saw, 6);
        n.softness = 1.0;
        s.Add(n);
    }
    s.Add(Glide(Tone(0.36, 0.05, 110, 0.6f, {0.001, 0.15, 0.2}), 55));
    s.Add(Hiss(0.36, 0.3, 0.22f, {0.002, 0.35, 0.4}, 14000, 5000, 41));
    s.Echo(0.15, 0.25f, 0.25f);
    return s;
}

// A bright, light tick that bends up a little: one more bonus stair.
Synth BonusStair() {
    Synth s(SoundRecipes::SampleRate, 0.2, 1, false);
    s.Add(Glide(Tone(0, 0.03, Midi(88), 0.7f, {0.001, 0.06, 0.1}), Midi(89)));
    s.Add(Tone(0, 0.02, Midi(100), 0.15f, {0.001, 0.03, 0.05}, Wave::Triangle, 3));
    return s;
}

// A splash that darkens as it settles, a low plunk and a few rising bubbles.
Synth FailWater() {
    Synth s(SoundRecipes::SampleRate, 1.0, 1, false);
    Noise splash = Hiss(0, 0.35, 0.9f, {0.004, 0.15, 0.3}, 5000, 80, 53);
    splash.lowpassTo = 300;
    s.Add(splash);
    s.Add(Glide(Tone(0, 0.12, 260, 0.5f, {0.002, 0.08, 0.1}), 90));
    // Fixed bubbles, so every build sounds the same.
    struct Bubble {
        double at, hz;
        float amplitude;
    };
    for (Bubble b : {Bubble{0.12, 420, 0.25f}, Bubble{0.19, 610, 0.22f}, Bubble{0.26, 380, 0.2f},
                     Bubble{0.33, 820, 0.17f}, Bubble{0.41, 520, 0.15f}, Bubble{0.50, 700, 0.12f},
                     Bubble{0.58, 450, 0.1f}, Bubble{0.67, 930, 0.08f}, Bubble{0.75, 560, 0.06f}})
        s.Add(Glide(Tone(b.at, 0.035, b.hz, b.amplitude, {0.002, 0.02, 0.02}), b.hz * 1.6));
    return s;
}

// A dull thud with a wooden knock and a short rattle.
Synth FailWall() {
    Synth s(SoundRecipes::SampleRate, 0.6, 1, false);
    s.Add(Glide(Tone(0, 0.2, 150, 1.0f, {0.001, 0.09, 0.15}), 45));
    s.Add(Tone(0, 0.02, 240, 0.45f, {0.001, 0.03, 0.05}, Wave::Triangle, 5));
    s.Add(Hiss(0, 0.03, 0.7f, {0.0005, 0.02, 0.04}, 1800, 100, 61));
    s.Add(Hiss(0.03, 0.15, 0.2f, {0.005, 0.06, 0.08}, 900, 150, 67));
    return s;
}

// Eight bars at 120 beats a minute, C G Am F C G F G: the last G leads back into the first C.
// Kick and clap, off-beat hats, an eighth-note bass, a soft pad and a plucked arpeggio with echo.
Synth MusicLoop() {
    constexpr double Beat = 0.5;
    constexpr double Bar = 4 * Beat;
    constexpr double Eighth = Beat / 2;
    struct Chord {
        int root;
        int third;
        int fifth;
    };
    const Chord bars[8] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60},
                           {60, 64, 67}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62}};
    Synth s(SoundRecipes::SampleRate, 8 * Bar, 2, true);
    Synth lead(SoundRecipes::SampleRate, 8 * Bar, 2, true);
    std::uint32_t seed = 100;
    for (int bar = 0; bar < 8; ++bar) {
        double t0 = bar * Bar;
        const Chord& c = bars[bar];
        for (int beat = 0; beat < 4; ++beat) {
            double t = t0 + beat * Beat;
            if (beat % 2 == 0)
                s.Add(Glide(Tone(t, 0.09, 130, 0.55f, {0.001, 0.07, 0.08}), 50));
            else
                s.Add(Hiss(t, 0.03, 0.25f, {0.001, 0.05, 0.08}, 6000, 1200, seed++));
            Noise hat = Hiss(t + Eighth, 0.01, 0.12f, {0.0005, 0.015, 0.02}, 16000, 7000, seed++);
            hat.pan = 0.3f;
            s.Add(hat);
        }
        // Bass on the chord's root between A2 and G#3 (low enough to carry, high enough for a
        // phone's speaker), with a fifth and an octave for movement.
        const int bassSteps[8] = {0, 0, 12, 0, 7, 0, 12, 7};
        int bassRoot = 45 + (c.root - 45) % 12;
        for (int e = 0; e < 8; ++e) {
            int note = bassRoot + bassSteps[e];
            Note n = Tone(t0 + e * Eighth, 0.2, Midi(note), 0.35f, {0.004, 0.2, 0.05}, Wave::Triangle, 6);
            s.Add(n);
        }
        const int pad[3] = {c.root, c.third, c.fifth};
        const float pans[3] = {-0.4f, 0.0f, 0.4f};
        for (int i = 0; i < 3; ++i) {
            Note n = Tone(t0, Bar - 0.1, Midi(pad[i]), 0.08f, {0.3, 0, 0.4}, Wave::Saw, 5);
            n.softness = 1.5;
            n.pan = pans[i];
            n.tremoloHz = 0.5;
            n.tremoloDepth = 0.2;
            s.Add(n);
        }
        // The arpeggio climbs in the first half of the loop and answers with rests in the second.
        const int climb[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        const int answer[8] = {3, -1, 2, 1, -1, 0, 1, -1};
        const int tones[4] = {c.root + 12, c.third + 12, c.fifth + 12, c.root + 24};
        for (int e = 0; e < 8; ++e) {
            int step = bar < 4 ? climb[e] : answer[e];
            if (step < 0) continue;
            Note n =
                Tone(t0 + e * Eighth, 0.12, Midi(tones[step]), 0.22f, {0.002, 0.15, 0.1}, Wave::Triangle, 5);
            n.pan = e % 2 ? 0.25f : -0.25f;
            lead.Add(n);
        }
    }
    lead.Echo(3 * Eighth / 2, 0.3f, 0.3f);
    s.MixIn(lead, 1.0f);
    return s;
}

// A bright little jingle up a C major arpeggio to a ringing chord: the level is won.
Synth Victory() {
    Synth s(SoundRecipes::SampleRate, 1.6, 1, false);
    const int run[] = {72, 76, 79}; // C5 E5 G5
    for (int i = 0; i < 3; ++i) {
        s.Add(Tone(0.1 * i, 0.08, Midi(run[i]), 0.5f, {0.003, 0.1, 0.06}, Wave::Triangle, 6));
        s.AddBell(0.1 * i, Midi(run[i] + 12), 0.15f, 0.2);
    }
    for (int chord : {72, 76, 79, 84}) { // C5 E5 G5 C6
        Note n = Tone(0.3, 0.6, Midi(chord), 0.25f, {0.01, 0.5, 0.4}, Wave::Triangle, 6);
        n.tremoloHz = 6;
        n.tremoloDepth = 0.1;
        s.Add(n);
    }
    s.AddBell(0.3, Midi(96), 0.3f, 0.45); // C7
    s.Add(Glide(Tone(0.3, 0.05, 120, 0.35f, {0.001, 0.1, 0.12}), 60));
    s.Echo(0.13, 0.25f, 0.25f);
    return s;
}

// Coins poured into the purse: a quick shower of small bells over a soft shimmer.
Synth Currency() {
    Synth s(SoundRecipes::SampleRate, 0.8, 1, false);
    struct Tap {
        double at;
        int note;
        float amplitude;
    };
    for (Tap t : {Tap{0.0, 95, 0.5f}, Tap{0.05, 100, 0.45f}, Tap{0.1, 98, 0.4f}, Tap{0.16, 103, 0.35f},
                  Tap{0.23, 100, 0.25f}})
        s.AddBell(t.at, Midi(t.note), t.amplitude, 0.12);
    s.Add(Hiss(0, 0.25, 0.08f, {0.005, 0.12, 0.15}, 14000, 6000, 79));
    return s;
}

// A rising sweep that opens into sparkles: something new is yours.
Synth Unlock() {
    Synth s(SoundRecipes::SampleRate, 1.5, 1, false);
    Note sweep = Glide(Tone(0, 0.45, Midi(60), 0.35f, {0.006, 0, 0.15}, Wave::Triangle, 6), Midi(84));
    sweep.tremoloHz = 12;
    sweep.tremoloDepth = 0.3;
    s.Add(sweep);
    const int sparkles[] = {88, 91, 96, 100}; // E6 G6 C7 E7
    for (int i = 0; i < 4; ++i)
        s.AddBell(0.45 + 0.06 * i, Midi(sparkles[i]), 0.35f, 0.3);
    s.Add(Tone(0.45, 0.5, Midi(72), 0.2f, {0.02, 0.4, 0.3}));
    s.Echo(0.11, 0.3f, 0.3f);
    return s;
}

// A soft upward blip: this one is chosen.
Synth Select() {
    Synth s(SoundRecipes::SampleRate, 0.18, 1, false);
    s.Add(Glide(Tone(0, 0.05, Midi(81), 0.7f, {0.001, 0.05, 0.06}, Wave::Triangle, 4), Midi(88)));
    s.Add(Tone(0.02, 0.03, Midi(93), 0.2f, {0.001, 0.03, 0.04}));
    return s;
}

// Twelve seconds of wind in two channels, a quiet drone on C and G and a few far-off chimes, made
// as a loop and handed out as a clip for overlapped plays.
Synth AmbientLoop() {
    Synth s(SoundRecipes::SampleRate, 12.0, 2, true);
    s.AddWind(0.8f, 250, 1400, 2, 71, -0.6f);
    s.AddWind(0.8f, 250, 1400, 3, 73, 0.6f);
    for (int note : {48, 55, 64}) { // C3 G3 E4
        Note n = Tone(0, s.seconds(), s.LoopFrequency(Midi(note)), 0.06f, {0, 0, 0});
        n.tremoloHz = 1.0 / s.seconds() * (note % 5 + 2);
        n.tremoloDepth = 0.5;
        s.Add(n);
    }
    struct Chime {
        double at;
        int note;
        float pan;
    };
    for (Chime c :
         {Chime{1.5, 84, -0.5f}, Chime{4.2, 91, 0.4f}, Chime{7.9, 88, -0.2f}, Chime{10.6, 96, 0.6f}})
        s.AddBell(c.at, Midi(c.note), 0.08f, 0.9, c.pan);
    s.Echo(0.37, 0.35f, 0.3f);
    return s.OverlappedPlay(SoundRecipes::AmbientOverlap);
}

constexpr SoundRecipes::Recipe Recipes[] = {
    {"button_click", 0.55f, SoundRecipes::Kind::OneShot, ButtonClick},
    {"reward_claim", 0.8f, SoundRecipes::Kind::OneShot, RewardClaim},
    {"module_added", 0.7f, SoundRecipes::Kind::OneShot, ModuleAdded},
    {"module_lost", 0.7f, SoundRecipes::Kind::OneShot, ModuleLost},
    {"coin", 0.65f, SoundRecipes::Kind::OneShot, CoinGain},
    {"finish_line", 0.85f, SoundRecipes::Kind::OneShot, FinishLine},
    {"bonus_stair", 0.6f, SoundRecipes::Kind::OneShot, BonusStair},
    {"fail_water", 0.8f, SoundRecipes::Kind::OneShot, FailWater},
    {"fail_wall", 0.85f, SoundRecipes::Kind::OneShot, FailWall},
    {"victory", 0.75f, SoundRecipes::Kind::OneShot, Victory},
    {"currency", 0.6f, SoundRecipes::Kind::OneShot, Currency},
    {"unlock", 0.75f, SoundRecipes::Kind::OneShot, Unlock},
    {"select", 0.55f, SoundRecipes::Kind::OneShot, Select},
    {"music_loop", 0.7f, SoundRecipes::Kind::Loop, MusicLoop},
    {"ambient_loop", 0.5f, SoundRecipes::Kind::Overlap, AmbientLoop},
};

std::string Decibels(float peak) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 20.0 * std::log10(std::max(peak, 1e-6f)));
    return text;
}

} // namespace

std::span<const SoundRecipes::Recipe> SoundRecipes::All() {
    return Recipes;
}

const SoundRecipes::Recipe* SoundRecipes::Find(std::string_view name) {
    for (const Recipe& recipe : Recipes)
        if (name == recipe.name) return &recipe;
    return nullptr;
}

bool SoundRecipes::Make(const Recipe& recipe, Clip& clip, std::string& error) {
    Synth s = recipe.make();
    if (s.Peak() <= 0) {
        error = std::string(recipe.name) + " came out silent";
        return false;
    }
    s.Normalize(recipe.peak);
    // One-shots end on silence; a loop must not, or it would click at every turn, and the
    // ambience's own fade must stay exact for its overlapped plays to add up.
    if (recipe.kind == Kind::OneShot) s.FadeOut(0.01);
    clip.pcm = s.Pcm();
    clip.channels = s.channels();
    clip.sampleRate = s.sampleRate();
    clip.peak = 0;
    for (std::int16_t v : clip.pcm)
        clip.peak = std::max(clip.peak, std::abs(static_cast<float>(v)) / 32768.0f);
    if (clip.peak > PeakLimit) {
        error =
            std::string(recipe.name) + " peaks at " + Decibels(clip.peak) + " dBFS, too close to clipping";
        return false;
    }
    return true;
}
