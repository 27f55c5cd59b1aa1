/*
 * Drives one OpenAL source per voice slot and keeps its own record of what each voice should be
 * doing beside what the source is really doing. Control calls change the record first, and the
 * source runs only when Runs() agrees: playing, pitch above zero, listener not paused. A source
 * that ran out shows as AL_STOPPED, while stopping by hand rewinds it to AL_INITIAL; the code
 * relies on that difference to tell an ended voice from a resting one. Update finds the ended
 * voices and hands them to Finish, which may free the slot.
 */
#include "engine/audio/openal/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/VoiceSlots.h"
#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
// Browsers start an audio context suspended until the player touches the page, and only some
// gestures count (a touch's end, a click, a key; not a touch's start): every one of those resumes
// the current context until it runs.
// clang-format off
EM_JS(void, stilt_unlock_audio_on_gesture, (), {
    var gestures = ['touchend', 'pointerup', 'mousedown', 'keydown'];
    function unlock() {
        // Looked up again at each gesture, since the listeners are installed before the backend
        // object exists and the current context can change later.
        var context = typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx;
        if (!context) return;
        if (context.state === 'running') {
            gestures.forEach(function(type) { window.removeEventListener(type, unlock, true); });
            return;
        }
        // Resuming is asynchronous, so the listeners stay on here; a later gesture that finds the
        // context running removes them.
        context.resume();
    }
    gestures.forEach(function(type) { window.addEventListener(type, unlock, true); });
});
// clang-format on
#endif

namespace engine {
namespace {

constexpr const char* ClassName = "OpenAlBackend";
// The header stores source and buffer names as std::uint32_t, and their addresses go straight to
// calls that take ALuint pointers.
static_assert(sizeof(ALuint) == sizeof(std::uint32_t));

ALCdevice* AsDevice(void* device) {
    return static_cast<ALCdevice*>(device);
}
ALCcontext* AsContext(void* context) {
    return static_cast<ALCcontext*>(context);
}

std::unique_ptr<AudioBackend> Silent(const std::string& deviceName, const std::string& what) {
    std::string device = deviceName.empty() ? "the default device" : "device '" + deviceName + "'";
    Log::Warning(ClassName, what + " on " + device + ": sounds are silent, their time still runs");
    return std::make_unique<NullAudioBackend>();
}

} // namespace

std::unique_ptr<AudioBackend> OpenAlBackend::Create(const std::string& deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) return Silent(deviceName, "no audio output could be opened");
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        // The context has to go before its device: alcCloseDevice fails while the device still has
        // contexts.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return Silent(deviceName, "no audio context could be made");
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    std::string opened = name ? name : "an unnamed device";
    Log::Info(ClassName, "playing on " + opened);
#ifdef __EMSCRIPTEN__
    stilt_unlock_audio_on_gesture();
#endif
    return std::unique_ptr<AudioBackend>(new OpenAlBackend(device, context, std::move(opened)));
}

bool OpenAlBackend::Install(const std::string& deviceName) {
    std::unique_ptr<AudioBackend> backend = Create(deviceName);
    // Create returns a backend either way, so the type tells whether a device opened. This is
    // asked before the move empties the pointer.
    bool hasDevice = dynamic_cast<OpenAlBackend*>(backend.get()) != nullptr;
    AudioSystem::Instance().SetBackend(std::move(backend));
    return hasDevice;
}

OpenAlBackend::OpenAlBackend(void* device, void* context, std::string deviceName)
    : device(device), context(context), opened(std::move(deviceName)) {}

OpenAlBackend::~OpenAlBackend() {
    Bind();
    // Runs over all slots, not just the live ones, because a freed slot keeps its source for
    // reuse. Sources go before buffers, since OpenAL refuses to delete a buffer that is still
    // attached to a source.
    for (Voice& v : voices) {
        if (v.source == 0) continue;
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    voices.clear();
    for (auto& [id, buffer] : buffers)
        alDeleteBuffers(1, &buffer.name);
    buffers.clear();
    // A current context must not be destroyed, but another backend's context is left current if
    // Bind did not take effect.
    if (alcGetCurrentContext() == AsContext(context)) alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context));
    alcCloseDevice(AsDevice(device));
}

void OpenAlBackend::Bind() const {
    if (alcGetCurrentContext() != AsContext(context)) alcMakeContextCurrent(AsContext(context));
}

OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId id) {
    return FindVoice(voices, id);
}

const OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId id) const {
    return const_cast<OpenAlBackend*>(this)->Find(id);
}

VoiceId OpenAlBackend::CreateVoice(std::shared_ptr<const AudioClip> clip, bool releaseWhenDone) {
    Bind();
    std::uint32_t index = AcquireVoiceSlot(voices, freeList);
    // Taken only after the slot is acquired, because growing the table may move the voices.
    Voice& v = voices[index];
    if (v.source == 0) {
        // OpenAL holds the first error until it is read, so an old one is cleared before it can be
        // blamed on alGenSources.
        alGetError();
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) {
            v.source = 0;
            // The slot goes back unused and not live, with its generation unchanged; the next
            // CreateVoice tries again to get a source for it.
            freeList.push_back(index);
            if (!outOfSourcesReported)
                Log::Warning(ClassName, "the device has no more sources: a sound is skipped");
            outOfSourcesReported = true;
            return {};
        }
    }
    v.clip = std::move(clip);
    v.live = true;
    v.releaseWhenDone = releaseWhenDone;
    v.state = State::Stopped;
    v.pitch = 1;
    v.restOffset = 0;
    // 2D sound: the source sits on the listener whatever the listener does.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0, 0, 0);
    alSourcef(v.source, AL_GAIN, 1);
    alSourcef(v.source, AL_PITCH, 1);
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    ALuint buffer = v.clip && v.clip->samples() > 0 ? BufferFor(v.clip) : 0;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    // A reused source may still be AL_STOPPED from Free. Without the rewind, Resume would take the
    // new voice for one that ran out and finish it before it was heard.
    alSourceRewind(v.source);
    return VoiceId{index, v.generation};
}

std::uint32_t OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto found = buffers.find(clip->id()); found != buffers.end()) {
        // Each voice adds one user here, and Free takes it back through ReleaseBuffer.
        ++found->second.users;
        return found->second.name;
    }
    // Uploads are rare (a clip's first play), so this is where buffers of clips that are gone
    // are let go.
    DropUnusedBuffers();
    ALuint name = 0;
    alGetError();
    alGenBuffers(1, &name);
    const std::vector<std::int16_t>& pcm = clip->pcm();
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    if (alGetError() == AL_NO_ERROR)
        alBufferData(name, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        if (name != 0) alDeleteBuffers(1, &name);
        Log::Warning(ClassName, "the device refused the sound '" + clip->name() + "': it plays silently");
        // Nothing is stored for a refused clip, so its next voice tries the upload again.
        return 0;
    }
    // The table holds the clip weakly, so a buffer on the device does not keep its clip in memory.
    buffers.emplace(clip->id(), Buffer{name, clip, 1});
    return name;
}

void OpenAlBackend::ReleaseBuffer(const AudioClip& clip) {
    if (auto found = buffers.find(clip.id()); found != buffers.end() && found->second.users > 0)
        --found->second.users;
}

void OpenAlBackend::DropUnusedBuffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
        // No users alone is not enough: while the clip lives it may be played again, and keeping
        // the buffer saves an upload.
        if (it->second.users == 0 && it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.name);
            it = buffers.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlBackend::Free(std::uint32_t index) {
    Voice& v = voices[index];
    v.live = false;
    alSourceStop(v.source);
    // Detached before the user count drops, because a buffer counted as unused may be deleted, and
    // that fails while a source holds it. The source itself stays with the slot.
    alSourcei(v.source, AL_BUFFER, 0);
    if (v.clip) ReleaseBuffer(*v.clip);
    // Raising the generation makes old ids fail in Find: after a voice with index 3 and generation
    // 7 is freed, slot 3 holds generation 8.
    v.clip.reset();
    // Wrap past 0: generation 0 marks an empty id.
    if (++v.generation == 0) v.generation = 1;
    freeList.push_back(index);
}

void OpenAlBackend::DestroyVoice(VoiceId id) {
    Bind();
    if (Find(id)) Free(id.index);
}

void OpenAlBackend::DestroyAllVoices() {
    Bind();
    for (std::uint32_t i = 0; i < voices.size(); ++i)
        if (voices[i].live) Free(i);
    DropUnusedBuffers();
}

bool OpenAlBackend::Runs(const Voice& v) const {
    return v.state == State::Playing && v.pitch > 0 && !listenerPaused;
}

bool OpenAlBackend::SourceEnded(const Voice& v) const {
    ALint state = AL_INITIAL;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

void OpenAlBackend::Resume(std::uint32_t index) {
    Voice& v = voices[index];
    // Stop and Finish rewind, so a stopped source here is one that ran out while held.
    if (SourceEnded(v))
        Finish(index);
    else
        alSourcePlay(v.source);
}

void OpenAlBackend::Finish(std::uint32_t index) {
    Voice& v = voices[index];
    v.state = State::Stopped;
    v.restOffset = 0;
    alSourceRewind(v.source);
    // After this the voice's id no longer resolves, so callers must not go on using the voice. The
    // table does not shrink, which lets loops by index carry on.
    if (v.releaseWhenDone) Free(index);
}

void OpenAlBackend::Play(VoiceId id) {
    Bind();
    Voice* v = Find(id);
    if (!v || v->state == State::Playing) return;
    // A source at rest takes its offset when it starts.
    if (v->state == State::Stopped && v->restOffset > 0)
        alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(v->restOffset));
    // Set before Runs, which reads it. If the pitch is 0 or the listener is paused, the voice
    // counts as playing but its source waits until SetPitch or SetListenerPaused resumes it.
    v->state = State::Playing;
    if (Runs(*v)) Resume(id.index);
}

void OpenAlBackend::Pause(VoiceId id) {
    Bind();
    Voice* v = Find(id);
    if (!v || v->state != State::Playing) return;
    v->state = State::Paused;
    // A source that ran out since the last Update is not changed by this; the next Play reaches
    // Resume, which ends the voice instead of replaying it.
    alSourcePause(v->source);
}

void OpenAlBackend::Stop(VoiceId id) {
    Bind();
    Voice* v = Find(id);
    if (!v) return;
    v->state = State::Stopped;
    v->restOffset = 0;
    // The voice stays live even with releaseWhenDone set, so it can be played again from the
    // start.
    alSourceRewind(v->source);
}

void OpenAlBackend::SetGain(VoiceId id, float gain) {
    Bind();
    if (Voice* v = Find(id)) alSourcef(v->source, AL_GAIN, std::max(0.0f, gain));
}

void OpenAlBackend::SetPitch(VoiceId id, float pitch) {
    Bind();
    Voice* v = Find(id);
    if (!v) return;
    // Compared before and after the change, so the source is touched only when its running flips:
    // 1 to 0 pauses it, 0 to 1.5 resumes it, 0.5 to 2 only changes the speed.
    bool ranBefore = Runs(*v);
    v->pitch = std::max(0.0f, pitch);
    if (v->pitch > 0) alSourcef(v->source, AL_PITCH, v->pitch);
    bool runsNow = Runs(*v);
    if (ranBefore && !runsNow) alSourcePause(v->source);
    if (!ranBefore && runsNow) Resume(id.index);
}

void OpenAlBackend::SetLooping(VoiceId id, bool loop) {
    Bind();
    if (Voice* v = Find(id)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::SetPosition(VoiceId id, double seconds) {
    Bind();
    Voice* v = Find(id);
    if (!v) return;
    int frames = v->clip ? v->clip->samples() : 0;
    if (frames == 0) return;
    // OpenAL refuses an offset at the very end; the last frame ends the voice just as well.
    double last = static_cast<double>(frames - 1) / v->clip->frequency();
    // For 44100 frames at 44100 Hz the last allowed offset is 44099/44100 s, so asking for 5 s
    // gives about 0.99998.
    v->restOffset = std::clamp(seconds, 0.0, last);
    alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(v->restOffset));
}

double OpenAlBackend::Position(VoiceId id) const {
    Bind();
    const Voice* v = Find(id);
    if (!v) return 0;
    if (v->state == State::Stopped) return v->restOffset;
    ALint state = AL_INITIAL;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // Playing or paused but never started, for instance because the listener was paused: the
    // answer is where it will start.
    if (state == AL_INITIAL) return v->restOffset;
    // Ran out, but Update has not seen it yet; 0 is what Finish will leave as well.
    if (state == AL_STOPPED) return 0;
    ALfloat offset = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &offset);
    return offset;
}

bool OpenAlBackend::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    // Answers from the record, so a voice held by pitch 0 or a paused listener still counts as
    // playing, as does an ended one until it is noticed.
    return v && v->state == State::Playing;
}

bool OpenAlBackend::IsPaused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->state == State::Paused;
}

void OpenAlBackend::SetListenerGain(float gain) {
    Bind();
    alListenerf(AL_GAIN, std::max(0.0f, gain));
}

void OpenAlBackend::SetListenerPaused(bool paused) {
    Bind();
    if (paused == listenerPaused) return;
    if (paused) {
        for (std::uint32_t i = 0; i < voices.size(); ++i) {
            if (!voices[i].live || !Runs(voices[i])) continue;
            // One that ran out unnoticed ends now; resuming it later would start it over.
            if (SourceEnded(voices[i]))
                Finish(i);
            else
                alSourcePause(voices[i].source);
        }
    }
    // Changed between the two loops because Runs reads it: set earlier, no source would be found
    // to pause; cleared later, none would be found to resume.
    listenerPaused = paused;
    if (paused) return;
    for (std::uint32_t i = 0; i < voices.size(); ++i)
        if (voices[i].live && Runs(voices[i])) Resume(i);
}

void OpenAlBackend::Update(double) {
    // The device keeps the time; this only notices the voices that ran out.
    Bind();
    // The sources are held meanwhile, and Runs would be false for every voice anyway.
    if (listenerPaused) return;
    for (std::uint32_t i = 0; i < voices.size(); ++i) {
        Voice& v = voices[i];
        if (v.live && Runs(v) && SourceEnded(v)) Finish(i);
    }
}

int OpenAlBackend::liveVoiceCount() const {
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.live; }));
}

float OpenAlBackend::gain(VoiceId id) const {
    Bind();
    const Voice* v = Find(id);
    if (!v) return -1;
    ALfloat value = -1;
    alGetSourcef(v->source, AL_GAIN, &value);
    // Read back from the source, so a negative gain given to SetGain shows here as 0.
    return value;
}

} // namespace engine
