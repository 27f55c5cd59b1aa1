#pragma once
// A sound player with one entry point per sound, for bindings made in the scene; no game code
// calls it. Each plays its clip once at the given pitch (1 for the last three) while sound is on.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "src/core/assets/ComponentSingleton.h"

class SFX : public ComponentSingleton<SFX> {
public:
    // Designer data: the clips; an empty one plays nothing.
    engine::AudioClipHandle itemLand1st, itemLand2ndOK, itemLand2ndFAIL, boxMoveOut, bonusMode, goldClick,
        goldLand, victory, defeat, uiButton;

    void Awake() override;

    void ItemLand1st(float pitch) { PlaySound(itemLand1st, pitch); }
    void ItemLand2ndOK(float pitch) { PlaySound(itemLand2ndOK, pitch); }
    void ItemLand2ndFAIL(float pitch) { PlaySound(itemLand2ndFAIL, pitch); }
    void BoxMoveOut(float pitch) { PlaySound(boxMoveOut, pitch); }
    void BonusMode(float pitch) { PlaySound(bonusMode, pitch); }
    void GoldClick(float pitch) { PlaySound(goldClick, pitch); }
    void GoldLand(float pitch) { PlaySound(goldLand, pitch); }
    void PlayVictory() { PlaySound(victory, 1); }
    void PlayDefeat() { PlaySound(defeat, 1); }
    void PlayUIButton() { PlaySound(uiButton, 1); }

    // On the given source, or on this player's own when none is given. The pitch stays on the
    // source for whatever it plays next.
    void PlaySound(const engine::AudioClipHandle& audioClip, float pitch,
                   engine::AudioSource* source = nullptr);

private:
    engine::Ref<engine::AudioSource> audioSource;
};
