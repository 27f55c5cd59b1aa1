#pragma once
// The confirm button of the character-selection screen: makes the panel in the Pick frame the
// running character. A tap on an owned panel runs it at once, so it is hidden the rest of the time.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class PanelCharacterButtonPick : public engine::Behaviour {
public:
    // The last one created.
    static inline engine::Ref<PanelCharacterButtonPick> Instance;

    void Awake() override;
    void OnClick();
};
