#pragma once
// The base of the scene's sound players (event-bound Audio, Music, AmbientSound): their audio
// source is muted while the player's setting for it is off and while an advertisement plays. The
// mute flag follows the last of: the setting at creation, any savable change (the setting is read
// again, whatever changed), an ad starting (muted) or finishing (the setting decides again).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class AdFinished;
class AdStarted;
class SavableChanged;
namespace engine {
class AudioSource;
}

class SoundPlayer : public engine::Behaviour {
public:
    // Takes the source (PrepareSource), applies the setting and subscribes.
    void Awake() override;
    void OnDestroy() override;

    // Mutes the source exactly while the setting is off.
    void AdjustVolume();

    engine::AudioSource* source() const;

protected:
    // The source this player plays on, found or made at creation.
    virtual engine::AudioSource* PrepareSource() = 0;
    // The player's setting (sound or music).
    virtual bool IsSettingOn() const = 0;

private:
    void OnSavableChanged(const SavableChanged&) { AdjustVolume(); }
    void OnAdStarted(const AdStarted&);
    void OnAdFinished(const AdFinished&) { AdjustVolume(); }

    engine::Ref<engine::AudioSource> audioSource;
    bool subscribed = false;
};
