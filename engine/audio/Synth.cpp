/*
 * Renders notes, noise, bells and wind by adding them into one float buffer whose length is fixed
 * at construction. Generated sound goes through Mix, which wraps frames past the end of a loop and
 * drops them in a one-shot. Echo, FadeOut and Normalize work on what the buffer holds when they
 * are called, so their order relative to the additions matters. Sums may go beyond 1 while mixing;
 * Pcm clips what is still over when it converts to 16 bits.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2 * Pi;

// Deterministic white noise in [-1, 1], so every build makes the same files.
class NoiseSource {
public:
    // The shifts and XORs in Next would stay at 0 for ever from a zero state, so seed 0 is
    // replaced.
    explicit NoiseSource(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 gives 0 to 2, and taking away 1 centres it: state 2147483648 becomes 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state;
};

// A point going round the unit circle by a fixed step a sample: the sine and cosine of a steady
// oscillator for a multiplication each, where calling both every sample was most of the cost of a
// clip. Put back on the circle now and then, so that rounding never drifts its level.
class Phasor {
public:
    // The step is frequency over sample rate, about 0.01 cycles for 440 Hz at 44100. With the
    // default start the first Sin() is 0, so a tone begins without a jump.
    Phasor(double cyclesPerSample, double startRadians = 0)
        : re(std::cos(startRadians)), im(std::sin(startRadians)), stepRe(std::cos(TwoPi * cyclesPerSample)),
          stepIm(std::sin(TwoPi * cyclesPerSample)) {}
    double Sin() const { return im; }
    double Cos() const { return re; }
    void Advance() {
        // Turns the point by the angle-sum formulas. The new cosine waits in a temporary because
        // the next line still needs the old one.
        const double turned = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = turned;
        if (++sinceNormal == RenormalizeEvery) {
            // Dividing both parts by the length corrects the level and leaves the angle as it was.
            const double length = std::sqrt(re * re + im * im);
            re /= length;
            im /= length;
            sinceNormal = 0;
        }
    }

private:
    static constexpr int RenormalizeEvery = 4096;
    double re, im, stepRe, stepIm;
    int sinceNormal = 0;
};

// SynthEnvelope::At at one sample after another: the exponential fall by a factor a sample rather
// than an exp() each.
class EnvelopeCursor {
public:
    // Keeps a reference to the envelope, which must therefore outlive the cursor. The level at the
    // end of the held part is worked out once, as the starting point of the release.
    EnvelopeCursor(const SynthEnvelope& envelope, double duration, int rate)
        : envelope(envelope), duration(duration), rate(rate), heldAtEnd(envelope.At(duration, duration)),
          fallStep(envelope.decay > 0 ? std::exp(-1.0 / (envelope.decay * rate)) : 1.0) {}

    double Next() {
        // Each call moves on by one sample, so Next must be called exactly once per sample, in
        // order.
        const double t = static_cast<double>(sample++) / rate;
        if (t > duration) {
            if (envelope.release <= 0 || t >= duration + envelope.release) return 0;
            // The release is a straight line: with duration 1 and release 0.5, t = 1.25 gives half
            // the level held at the end.
            return heldAtEnd * (1.0 - (t - duration) / envelope.release);
        }
        const double rise = envelope.attack > 0 ? std::min(1.0, t / envelope.attack) : 1.0;
        if (envelope.decay > 0 && t > envelope.attack) {
            // The attack need not end exactly on a sample, so the first value past it takes a real
            // exp(); from there a fixed factor per sample is exact enough.
            fall = falling ? fall * fallStep : std::exp(-(t - envelope.attack) / envelope.decay);
            falling = true;
        }
        return rise * fall;
    }

private:
    const SynthEnvelope& envelope;
    double duration;
    int rate;
    double heldAtEnd;
    double fallStep;
    double fall = 1;
    bool falling = false;
    long sample = 0;
};

// Gives the factor a for a filter step low += a * (input - low); a higher cutoff brings it nearer
// to 1. The cap just below half the sample rate holds it to about 0.954.
double OnePole(double cutoff, int rate) {
    return 1.0 - std::exp(-TwoPi * std::min(cutoff, 0.49 * rate) / rate);
}

// Partial k's weight for a wave, 0 where the wave has none.
double PartialWeight(SynthWave wave, int k) {
    switch (wave) {
    case SynthWave::Sine:
        return k == 1 ? 1.0 : 0.0;
    case SynthWave::Saw:
        return 1.0 / k;
    case SynthWave::Square:
        return k % 2 ? 1.0 / k : 0.0;
    case SynthWave::Triangle:
        // Odd partials alternate in sign and fall with the square of k: 1, -1/9, 1/25. Even ones
        // are absent.
        return k % 2 ? ((k / 2) % 2 ? -1.0 : 1.0) / (static_cast<double>(k) * k) : 0.0;
    }
    return 0;
}

} // namespace

// Note 69 is 440 Hz and each 12 notes double it, so 81 gives 880 Hz.
double Synth::Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

double SynthEnvelope::At(double t, double duration) const {
    if (t < 0) return 0;
    auto held = [&](double u) {
        double rise = attack > 0 ? std::min(1.0, u / attack) : 1.0;
        double fall = decay > 0 && u > attack ? std::exp(-(u - attack) / decay) : 1.0;
        return rise * fall;
    };
    if (t <= duration) return held(t);
    if (release <= 0 || t >= duration + release) return 0;
    return held(duration) * (1.0 - (t - duration) / release);
}

// Members are initialised in the order of their declaration, so frameCount has to be declared
// before data, which is sized from it.
Synth::Synth(int sampleRate, double seconds, int channels, bool loops)
    : rate(sampleRate), channelCount(channels), loops(loops),
      frameCount(static_cast<long>(std::lround(seconds * sampleRate))),
      data(static_cast<std::size_t>(frameCount * channels), 0.0f) {}

// In a one-shot of 1000 frames, a sound of 300 frames starting at 900 is cut to 100, and one
// starting past the end to 0. A loop keeps the full count because Mix brings the tail round to the
// beginning.
long Synth::Audible(long first, long count) const {
    // A one-shot drops what runs past its end, so there is no need to make it.
    if (!loops) return std::clamp(frameCount - first, 0L, count);
    return count;
}

// Maps -1 to 1 onto a quarter circle: -1 is left only, 1 is right only, and 0 gives both sides
// about 0.707. The squares of the gains add up to 1.
Synth::PanGains Synth::Pan(float pan) {
    double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * Pi / 4;
    return {std::cos(angle), std::sin(angle)};
}

void Synth::Mix(long frame, float value, PanGains gains) {
    // Frames before the start are dropped even in a loop; only those past the end wrap.
    if (frame < 0) return;
    if (frame >= frameCount) {
        if (!loops) return;
        frame %= frameCount;
    }
    if (channelCount == 1) {
        data[static_cast<std::size_t>(frame)] += value;
        return;
    }
    auto base = static_cast<std::size_t>(frame * 2);
    // Constant power, with the centre at full level in both channels.
    data[base] += static_cast<float>(value * gains.left * std::sqrt(2.0));
    // At the centre 0.707 * 1.414 is 1. A sound panned fully to one side therefore reaches about
    // 1.414 there.
    data[base + 1] += static_cast<float>(value * gains.right * std::sqrt(2.0));
}

void Synth::Add(const SynthNote& note) {
    double total = note.duration + note.envelope.release;
    long first = std::lround(note.start * rate);
    long count = Audible(first, std::lround(total * rate));
    double top = std::max(note.frequency, note.endFrequency);
    int partials = note.wave == SynthWave::Sine ? 1 : std::max(1, note.harmonics);
    // Keeps the highest partial below half the sample rate, where it would fold back as a false
    // tone. At 44100 Hz a top frequency of 2000 allows 19845 / 2000, so 9 partials. The higher end
    // of a glide decides, and at least the fundamental stays.
    partials = std::max(1, std::min(partials, static_cast<int>(0.45 * rate / top)));
    // The glide is even in pitch, not in hertz: from 220 to 440 Hz the middle is about 311. An end
    // frequency of 0 means a steady note.
    double glide = note.endFrequency > 0 ? std::log(note.endFrequency / note.frequency) : 0.0;
    // Each partial's weight, worked out once per note rather than once per sample.
    std::vector<double> weights(static_cast<std::size_t>(partials));
    // Sums the absolute weights so that dividing by it keeps the mixed partials within the note's
    // amplitude, whatever their signs.
    double norm = 0;
    for (int k = 1; k <= partials; ++k) {
        weights[static_cast<std::size_t>(k - 1)] =
            PartialWeight(note.wave, k) / (1.0 + note.softness * (k - 1));
        norm += std::abs(PartialWeight(note.wave, k)) / (1.0 + note.softness * (k - 1));
    }
    const PanGains gains = Pan(note.pan);
    EnvelopeCursor envelope(note.envelope, note.duration, rate);
    Phasor steady(note.frequency / rate);
    Phasor tremolo(note.tremoloHz / rate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double sine = steady.Sin(), cosine = steady.Cos();
        if (glide != 0) {
            // A gliding pitch has a new step every sample: its phase is summed and looked up.
            double x = TwoPi * phase;
            sine = std::sin(x);
            cosine = std::cos(x);
            // Progress stops at 1, so the release stays at the end frequency.
            double progress = note.duration > 0 ? std::min(1.0, t / note.duration) : 1.0;
            phase += note.frequency * std::exp(glide * progress) / rate;
            // Dropping whole cycles leaves the sine unchanged and keeps the sum small, so a long
            // note loses no precision.
            phase -= std::floor(phase);
        }
        steady.Advance();
        // Partials by the Chebyshev recurrence from the fundamental's sine and cosine.
        double s1 = sine, s0 = 0, c2 = 2 * cosine;
        double value = 0;
        // On pass k, s1 is the sine of k times the fundamental's angle. The next comes from
        // sin((k+1)x) = 2 cos(x) sin(kx) - sin((k-1)x), so further partials cost no sine calls.
        for (double weight : weights) {
            value += weight * s1;
            double next = c2 * s1 - s0;
            s0 = s1;
            s1 = next;
        }
        double level = envelope.Next() * note.amplitude / norm;
        // Tremolo only lowers the level: depth 0.4 swings between 1 and 0.6, starting from the
        // full level.
        if (note.tremoloHz > 0) level *= 1.0 - note.tremoloDepth * 0.5 * (1 - tremolo.Cos());
        tremolo.Advance();
        Mix(first + i, static_cast<float>(value * level), gains);
    }
}

// Filters seeded noise through two low-pass stages and an optional high-pass, then applies the
// envelope. The same seed and settings repeat the same sound.
void Synth::Add(const SynthNoise& noise) {
    NoiseSource source(noise.seed);
    long first = std::lround(noise.start * rate);
    long count = Audible(first, std::lround((noise.duration + noise.envelope.release) * rate));
    double glide = noise.lowpassTo > 0 ? std::log(noise.lowpassTo / noise.lowpass) : 0.0;
    double hp = noise.highpass > 0 ? OnePole(noise.highpass, rate) : 0.0;
    const double steadyLowpass = OnePole(noise.lowpass, rate);
    const PanGains gains = Pan(noise.pan);
    EnvelopeCursor envelope(noise.envelope, noise.duration, rate);
    double low1 = 0, low2 = 0, slow = 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double a = steadyLowpass;
        if (glide != 0) {
            double progress = noise.duration > 0 ? std::min(1.0, t / noise.duration) : 1.0;
            // A moving cutoff needs a new factor for each sample; it glides by equal ratios, as a
            // note's pitch does.
            a = OnePole(noise.lowpass * std::exp(glide * progress), rate);
        }
        low1 += a * (source.Next() - low1);
        // The second stage filters the first one's output, so highs fall away more steeply than
        // with one.
        low2 += a * (low1 - low2);
        double value = low2;
        if (hp > 0) {
            // slow follows only the low part of the signal, and subtracting it leaves the highs.
            slow += hp * (value - slow);
            value -= slow;
        }
        Mix(first + i, static_cast<float>(value * noise.amplitude * envelope.Next()), gains);
    }
}

void Synth::AddBell(double start, double frequency, float amplitude, double decay, float pan) {
    struct Partial {
        double ratio, weight, decayScale;
    };
    for (Partial p : {Partial{1.0, 1.0, 1.0}, Partial{2.0, 0.35, 0.6}, Partial{3.01, 0.15, 0.4},
                      Partial{4.17, 0.07, 0.25}}) {
        if (frequency * p.ratio > 0.45 * rate) continue;
        SynthNote n;
        n.start = start;
        n.frequency = frequency * p.ratio;
        n.amplitude = static_cast<float>(amplitude * p.weight);
        n.envelope = {0.002, decay * p.decayScale, 0};
        // After six decay times the level is about 0.0025, so the note can stop with no release.
        // With decay 1, the second partial lasts 3.6 s.
        n.duration = decay * p.decayScale * 6;
        n.pan = pan;
        Add(n);
    }
}

void Synth::AddWind(float amplitude, double lowCutoff, double highCutoff, int cycles, std::uint32_t seed,
                    float pan) {
    NoiseSource source(seed);
    const PanGains gains = Pan(pan);
    // The cross-fade takes half a second or a quarter of the buffer, whichever is shorter. That
    // many extra frames are made beyond the end to blend into the start.
    long fade = std::min<long>(frameCount / 4, rate / 2);
    std::vector<float> wind(static_cast<std::size_t>(frameCount + fade));
    double low1 = 0, low2 = 0, ratio = std::log(highCutoff / lowCutoff);
    // Two swells of different speeds, both whole numbers per loop, so the gusts do not repeat too
    // plainly and still meet at the seam.
    Phasor slowSwell(static_cast<double>(cycles) / frameCount);
    Phasor fastSwell(3.0 * cycles / frameCount, 1.3);
    for (std::size_t i = 0; i < wind.size(); ++i) {
        // The weights keep swell between 0 and 1, so the cutoff stays between its two limits. It
        // moves by ratio: from 200 to 800 Hz, a swell of 0.5 gives 400.
        double swell = 0.5 + 0.3 * slowSwell.Sin() + 0.2 * fastSwell.Sin();
        slowSwell.Advance();
        fastSwell.Advance();
        double a = OnePole(lowCutoff * std::exp(ratio * swell), rate);
        low1 += a * (source.Next() - low1);
        low2 += a * (low1 - low2);
        // Stronger gusts are louder as well as brighter, with a level between 0.6 and 1.
        wind[i] = static_cast<float>(low2 * (0.6 + 0.4 * swell));
    }
    for (long i = 0; i < frameCount; ++i) {
        double value = wind[static_cast<std::size_t>(i)];
        if (i < fade) {
            // Equal-power cross-fade: the loop's end runs on into what follows its start.
            double u = static_cast<double>(i) / fade * Pi / 2;
            // At i = 0 the result is wind[frameCount], the sample made right after the loop's last
            // one, so the seam has no jump. The squares of the two gains add up to 1, which holds
            // the loudness of unrelated noise steady.
            value = value * std::sin(u) + wind[static_cast<std::size_t>(frameCount + i)] * std::cos(u);
        }
        Mix(i, static_cast<float>(value * amplitude), gains);
    }
}

void Synth::Echo(double delay, float feedback, float mix) {
    // The lag counts samples, not frames, and the factor keeps an echo in its own channel: 0.25 s
    // of stereo at 44100 Hz is 22050.
    auto lag = static_cast<std::size_t>(std::lround(delay * rate)) * channelCount;
    if (lag == 0 || lag >= data.size()) return;
    std::vector<float> wet(data.size(), 0.0f);
    // A loop's echo runs on round the seam; a few passes let the repeats settle.
    int passes = loops ? 3 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < data.size(); ++i) {
            if (i < lag && !loops) continue;
            // Adding the size before subtracting keeps the unsigned index from going below zero.
            std::size_t from = (i + data.size() - lag) % data.size();
            // Feedback runs through wet alone while data stays dry until the last loop, so repeats
            // arrive at mix, mix * feedback, mix * feedback squared and so on.
            wet[i] = data[from] + feedback * wet[from];
        }
    }
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] += mix * wet[i];
}

// Samples are paired by index without conversion, so both buffers should share a rate and channel
// count. What the other has beyond this one's length is left out.
void Synth::MixIn(const Synth& other, float gain) {
    std::size_t n = std::min(data.size(), other.data.size());
    for (std::size_t i = 0; i < n; ++i)
        data[i] += gain * other.data[i];
}

// Works backwards from the last frame, which gets gain 0. A count of 0 skips the loop, and with it
// the division.
void Synth::FadeOut(double seconds) {
    long count = std::min(frameCount, std::lround(seconds * rate));
    for (long i = 0; i < count; ++i) {
        float gain = static_cast<float>(i) / static_cast<float>(count);
        long frame = frameCount - 1 - i;
        for (int c = 0; c < channelCount; ++c)
            data[static_cast<std::size_t>(frame * channelCount + c)] *= gain;
    }
}

// Lays out the loop once plus its first frames again, faded at both ends. Starting a copy every
// frameCount frames then sounds continuous.
Synth Synth::OverlappedPlay(double overlap) const {
    // At least one frame avoids dividing by zero below, and at most one whole loop keeps the two
    // fades from meeting.
    const long fade = std::clamp(std::lround(overlap * rate), 1L, frameCount);
    Synth out(rate, static_cast<double>(frameCount + fade) / rate, channelCount, false);
    for (long i = 0; i < out.frameCount; ++i) {
        // Linear fades: the fade-out of one play and the fade-in of the next sum to one.
        double gain = 1;
        if (i < fade) gain = static_cast<double>(i) / fade;
        // With a fade of 100, the frame 25 past the loop's end has gain 0.75, while the next play
        // is at 0.25.
        if (i >= frameCount) gain = static_cast<double>(frameCount + fade - i) / fade;
        for (int c = 0; c < channelCount; ++c)
            out.data[static_cast<std::size_t>(i * channelCount + c)] = static_cast<float>(
                data[static_cast<std::size_t>((i % frameCount) * channelCount + c)] * gain);
    }
    return out;
}

// Moves a pitch to the nearest one with whole cycles in the buffer, and at least one, so it meets
// itself at the seam. In 2 s, 100.3 Hz is 200.6 cycles, which becomes 201, or 100.5 Hz.
double Synth::LoopFrequency(double hz) const {
    double cycles = std::max(1.0, std::round(hz * seconds()));
    return cycles / seconds();
}

float Synth::Peak() const {
    float peak = 0;
    for (float v : data)
        peak = std::max(peak, std::abs(v));
    return peak;
}

void Synth::Normalize(float peak) {
    float now = Peak();
    // A silent buffer has no peak to scale by, so it is left as it is.
    if (now <= 0) return;
    for (float& v : data)
        v *= peak / now;
}

std::vector<std::int16_t> Synth::Pcm() const {
    std::vector<std::int16_t> pcm(data.size());
    // Clamping comes before scaling, so a sample over full level flattens at 32767 and does not
    // overflow the 16-bit value.
    for (std::size_t i = 0; i < data.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(data[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

} // namespace engine
