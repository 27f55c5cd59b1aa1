#pragma once
// A small additive synthesizer for sound clips made from recipes rather than recorded: band-limited
// oscillators with pitch glides and tremolo, envelopes, filtered noise, bells, echo, all mixed into
// a float buffer (mono or stereo, interleaved). A looping buffer wraps whatever runs past its end
// onto its start, so a loop has no seam; a one-shot buffer drops it. The same recipe gives the same
// samples on every run: the build's tool writes them to files, the browser makes them at start.
#include <cstdint>
#include <vector>

namespace engine {

enum class SynthWave { Sine, Triangle, Square, Saw };

// Linear rise over `attack`, then an exponential fall with time constant `decay` (0 holds the
// level) until the note's duration is over, then a linear fall to silence over `release`.
struct SynthEnvelope {
    double attack = 0.005;
    double decay = 0;
    double release = 0.05;

    double At(double t, double duration) const;
};

struct SynthNote {
    double start = 0;
    double duration = 0.1;
    double frequency = 440;
    // Glides exponentially to this over the duration; 0 keeps the frequency.
    double endFrequency = 0;
    SynthWave wave = SynthWave::Sine;
    // Partials for the non-sine waves; fewer when they would pass the Nyquist frequency.
    int harmonics = 8;
    // Extra damping of the upper partials (0: the wave's own spectrum).
    double softness = 0;
    float amplitude = 0.5f;
    SynthEnvelope envelope{};
    // -1 left, 0 centre, 1 right.
    float pan = 0;
    double tremoloHz = 0;
    double tremoloDepth = 0;
};

struct SynthNoise {
    double start = 0;
    double duration = 0.1;
    float amplitude = 0.5f;
    SynthEnvelope envelope{};
    // Two-pole low-pass cutoff, gliding exponentially to `lowpassTo` when that is set.
    double lowpass = 20000;
    double lowpassTo = 0;
    // One-pole high-pass cutoff; 0 lets everything through.
    double highpass = 0;
    float pan = 0;
    std::uint32_t seed = 1;
};

class Synth {
public:
    Synth(int sampleRate, double seconds, int channels, bool loops);

    void Add(const SynthNote& note);
    void Add(const SynthNoise& noise);
    // A soft bell: a few near-harmonic partials, the higher ones dying faster.
    void AddBell(double start, double frequency, float amplitude, double decay, float pan = 0);
    // Wind for a loop: noise whose brightness swells `cycles` times per loop between the two
    // cutoffs, cross-faded over its own seam.
    void AddWind(float amplitude, double lowCutoff, double highCutoff, int cycles, std::uint32_t seed,
                 float pan);
    // A feedback delay on the whole buffer: repeats `delay` seconds apart, each `feedback` as loud.
    void Echo(double delay, float feedback, float mix);
    void MixIn(const Synth& other, float gain);
    // Fades the last `seconds` out, so a one-shot never ends on a click.
    void FadeOut(double seconds);
    // This loop as a clip that is played again `overlap` seconds before each play ends: the loop
    // once and then its first `overlap` seconds again, faded in over the start and out over the
    // end, so that two plays overlapped by `overlap` add up to the loop exactly, sample for sample.
    Synth OverlappedPlay(double overlap) const;

    // The frequency nearest `hz` that fits a whole number of cycles into the loop.
    double LoopFrequency(double hz) const;
    float Peak() const;
    void Normalize(float peak);
    std::vector<std::int16_t> Pcm() const;

    int sampleRate() const { return rate; }
    int channels() const { return channelCount; }
    long frames() const { return frameCount; }
    double seconds() const { return static_cast<double>(frameCount) / rate; }

    // Equal temperament, A4 = 440 Hz at note 69.
    static double Midi(int note);

private:
    // A pan's two channel gains, worked out once per voice.
    struct PanGains {
        double left;
        double right;
    };
    static PanGains Pan(float pan);
    // How many of `count` frames from `first` end up in the buffer.
    long Audible(long first, long count) const;
    // Adds one sample at a frame; past the end it wraps (loops) or is dropped.
    void Mix(long frame, float value, PanGains gains);

    int rate;
    int channelCount;
    bool loops;
    long frameCount;
    std::vector<float> data;
};

} // namespace engine
