#pragma once
// A sound in memory: 16-bit PCM, mono or stereo, interleaved. Clips are shared by shared_ptr;
// a voice playing a clip keeps it alive. Loading never throws: a bad file logs an error naming
// the file and gives null.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Frames beyond a whole number of channels are dropped.
    AudioClip(std::string clipName, std::vector<std::int16_t> interleaved, int channelCount, int sampleRate);

    const std::string& name() const { return clipName; }
    int channels() const { return channelCount; }
    int frequency() const { return sampleRate; }
    // Sample frames (one per channel each).
    int samples() const { return static_cast<int>(data.size() / static_cast<std::size_t>(channelCount)); }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(sampleRate); }
    const std::vector<std::int16_t>& pcm() const { return data; }
    // Unique per clip, so a backend can key the buffers it uploaded.
    std::uint32_t id() const { return clipId; }

    // PCM WAV, 8 or 16 bits, mono or stereo. Null (and a logged error naming the file) on failure;
    // `error`, when given, receives the same message.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string* error = nullptr);
    // The same from bytes already in memory; `name` appears in the messages.
    static std::shared_ptr<AudioClip> FromWav(std::span<const std::uint8_t> bytes, const std::string& name,
                                              std::string* error = nullptr);
    // A sine tone, for tests and placeholders. 0 Hz gives silence.
    static std::shared_ptr<AudioClip> Tone(std::string name, float frequencyHz, float seconds,
                                           int sampleRate = 22050, int channels = 1, float amplitude = 0.5f);

private:
    std::string clipName;
    std::vector<std::int16_t> data;
    int channelCount;
    int sampleRate;
    std::uint32_t clipId;
};

using AudioClipHandle = std::shared_ptr<AudioClip>;

} // namespace engine
