#pragma once
// The sound device backend over OpenAL (OpenAL Soft on desktop; Emscripten's OpenAL over Web Audio
// in the browser). Implements every AudioBackend call:
//   - one OpenAL source per voice, reused once the voice is gone; voices are 2D (relative to the
//     listener, no distance attenuation), so overlapping one-shots simply mix;
//   - one buffer per clip, uploaded when the clip is first played and shared by all its voices;
//     a buffer is let go once its clip is gone and no voice uses it;
//   - gain (mute is gain 0), pitch, looping, offsets; the listener gain on the OpenAL listener; a
//     paused listener holds every playing source until it resumes;
//   - pitch 0 freezes a voice: the source is held, since OpenAL implementations disagree on pitch 0.
// Like the null backend, a voice learns in Update (once a frame) that its source has run out.
// Lacks: 3D positions, streaming (clips are whole buffers), following a device that is unplugged.
// Create() gives a NullAudioBackend (one warning) when no device or context opens, so the game
// keeps its time without sound.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlBackend : public AudioBackend {
public:
    // Opens the named device (empty: the system's default). When nothing opens, logs one warning
    // and returns a NullAudioBackend instead.
    static std::unique_ptr<AudioBackend> Create(const std::string& deviceName = {});
    // Create, then hand the result to the AudioSystem. True when a device opened.
    static bool Install(const std::string& deviceName = {});

    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    const char* Name() const override { return "openal"; }
    VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip, bool releaseWhenDone) override;
    void DestroyVoice(VoiceId voice) override;
    void DestroyAllVoices() override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLooping(VoiceId voice, bool loop) override;
    void SetPosition(VoiceId voice, double seconds) override;
    double Position(VoiceId voice) const override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void SetListenerGain(float gain) override;
    void SetListenerPaused(bool paused) override;
    void Update(double realDeltaSeconds) override;

    // What the device calls itself.
    const std::string& deviceName() const { return opened; }
    // Clip buffers held on the device.
    int bufferCount() const { return static_cast<int>(buffers.size()); }
    int liveVoiceCount() const;
    // The gain the device holds for a voice; -1 for a voice that does not exist.
    float gain(VoiceId voice) const;

private:
    OpenAlBackend(void* device, void* context, std::string deviceName);

    enum class State : std::uint8_t { Stopped, Playing, Paused };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::uint32_t source = 0;
        std::uint32_t generation = 1;
        bool live = false;
        bool releaseWhenDone = false;
        State state = State::Stopped;
        float pitch = 1;
        // Where the source starts when next played from rest.
        double restOffset = 0;
    };
    struct Buffer {
        std::uint32_t name = 0;
        std::weak_ptr<const AudioClip> clip;
        int users = 0;
    };

    // Makes this backend's context current; several backends may live at once (one replacing another).
    void Bind() const;
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    std::uint32_t BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseBuffer(const AudioClip& clip);
    void DropUnusedBuffers();
    void Free(std::uint32_t index);
    // The source should run now: playing, not frozen, listener not paused.
    bool Runs(const Voice& v) const;
    // Starts or resumes the source; one that ran out meanwhile ends the voice instead.
    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index);
    bool SourceEnded(const Voice& v) const;

    void* device;  // ALCdevice*
    void* context; // ALCcontext*
    std::string opened;
    std::vector<Voice> voices;
    std::vector<std::uint32_t> freeList;
    std::unordered_map<std::uint32_t, Buffer> buffers;
    bool listenerPaused = false;
    bool outOfSourcesReported = false;
};

} // namespace engine
