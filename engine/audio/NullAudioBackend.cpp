/*
 * Simulates playback by keeping voices in reusable slots and moving the playing ones along their
 * clips in Update. An id pairs a slot index with a generation, and Free raises the generation so
 * that old ids differ from the slot's next voice. Operations on a single voice go through Find,
 * and an id without a voice is ignored or answered with a fallback value.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceSlots.h"

namespace engine {

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) {
    return FindVoice(voices, id);
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) const {
    // Borrows the non-const lookup; the result becomes const again on return, so callers cannot
    // change the voice through it.
    return const_cast<NullAudioBackend*>(this)->Find(id);
}

VoiceId NullAudioBackend::CreateVoice(std::shared_ptr<const AudioClip> clip, bool releaseWhenDone) {
    std::uint32_t index = AcquireVoiceSlot(voices, freeList);
    Voice& v = voices[index];
    // The generation must survive the reset below. Voice{} would put it back to 1, and ids from an
    // earlier use of the slot could match again.
    std::uint32_t generation = v.generation;
    v = Voice{};
    v.generation = generation;
    v.clip = std::move(clip);
    v.live = true;
    v.releaseWhenDone = releaseWhenDone;
    return VoiceId{index, generation};
}

// Expects a live slot: freeing one twice would list it twice in freeList, and two voices could
// then share it.
void NullAudioBackend::Free(std::uint32_t index) {
    Voice& v = voices[index];
    v.live = false;
    v.clip.reset();
    // Wrap past 0: generation 0 marks an empty id.
    if (++v.generation == 0) v.generation = 1;
    freeList.push_back(index);
}

void NullAudioBackend::DestroyVoice(VoiceId id) {
    if (Find(id)) Free(id.index);
}

void NullAudioBackend::DestroyAllVoices() {
    // Slots are freed one by one instead of clearing the vector, so their generations carry on and
    // old ids stay dead.
    for (std::uint32_t i = 0; i < voices.size(); ++i)
        if (voices[i].live) Free(i);
}

void NullAudioBackend::Play(VoiceId id) {
    if (Voice* v = Find(id)) v->state = State::Playing;
}

void NullAudioBackend::Pause(VoiceId id) {
    // Only a playing voice can become paused, so a stopped one never looks as if it could be
    // resumed.
    if (Voice* v = Find(id); v && v->state == State::Playing) v->state = State::Paused;
}

// The voice stays live even when made with releaseWhenDone; that flag acts only when Update
// reaches the end of the clip.
void NullAudioBackend::Stop(VoiceId id) {
    if (Voice* v = Find(id)) {
        v->state = State::Stopped;
        v->position = 0;
    }
}

void NullAudioBackend::SetGain(VoiceId id, float gain) {
    if (Voice* v = Find(id)) v->gain = gain;
}

void NullAudioBackend::SetPitch(VoiceId id, float pitch) {
    if (Voice* v = Find(id)) v->pitch = std::max(0.0f, pitch);
}

void NullAudioBackend::SetLooping(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) v->loop = loop;
}

void NullAudioBackend::SetPosition(VoiceId id, double seconds) {
    if (Voice* v = Find(id)) {
        // Without a clip the length is 0, which pins the position to 0.
        double length = v->clip ? v->clip->length() : 0.0;
        v->position = std::clamp(seconds, 0.0, length);
    }
}

double NullAudioBackend::Position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->position : 0.0;
}

bool NullAudioBackend::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->state == State::Playing;
}

bool NullAudioBackend::IsPaused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->state == State::Paused;
}

void NullAudioBackend::Update(double dt) {
    // A paused listener freezes positions but leaves states alone, so IsPlaying still answers true
    // for a playing voice.
    if (listenerPaused || dt <= 0) return;
    for (std::uint32_t i = 0; i < voices.size(); ++i) {
        Voice& v = voices[i];
        if (!v.live || v.state != State::Playing) continue;
        double length = v.clip ? v.clip->length() : 0.0;
        // A step of 0.5 s at pitch 2 moves on by 1 s. At pitch 0 the voice stays where it is.
        v.position += dt * v.pitch;
        // A tiny tolerance so a clip of n frames ends after exactly n frames of playback.
        if (v.position + 1e-9 < length) continue;
        // A looping clip of length 0 has nothing to wrap around, so it ends like any other. For a
        // 2 s clip, position 2.3 becomes 0.3, and fmod also copes with a step longer than several
        // rounds.
        if (v.loop && length > 0) {
            v.position = std::fmod(v.position, length);
            continue;
        }
        v.state = State::Stopped;
        v.position = 0;
        // Free does not resize voices, so the loop and its references stay valid. It comes last
        // because it raises the generation and lets go of the clip.
        if (v.releaseWhenDone) Free(i);
    }
}

float NullAudioBackend::Gain(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->gain : -1.0f;
}

float NullAudioBackend::Pitch(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->pitch : -1.0f;
}

float NullAudioBackend::AudibleGain(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v || v->state != State::Playing || listenerPaused) return 0.0f;
    return v->gain * listenerGain;
}

float NullAudioBackend::TotalAudibleGain() const {
    float sum = 0;
    // The id is built from the slot's present generation, so that AudibleGain finds the same
    // voice.
    for (std::uint32_t i = 0; i < voices.size(); ++i)
        if (voices[i].live) sum += AudibleGain(VoiceId{i, voices[i].generation});
    return sum;
}

int NullAudioBackend::LiveVoiceCount() const {
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.live; }));
}

int NullAudioBackend::PlayingVoiceCount() const {
    return static_cast<int>(std::count_if(
        voices.begin(), voices.end(), [](const Voice& v) { return v.live && v.state == State::Playing; }));
}

} // namespace engine
