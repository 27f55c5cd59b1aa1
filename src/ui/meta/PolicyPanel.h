#pragma once
// The privacy policy, asked once per installation before anything else shows: shown at once at
// start while the policy is not accepted; its accept button saves the acceptance, hides it and
// raises PolicyAccepted, which the home screen, the currency bar and the ads wait for. It ignores
// the back key: accepting is the only way on.
#include "engine/core/Object.h"
#include "src/ui/panels/Panel.h"

namespace engine {
class Button;
}

class PolicyPanel : public Panel {
public:
    engine::Ref<engine::Button> acceptButton;

    void Awake() override;
    void Start() override;

    void OnAcceptClicked();

protected:
    virtual void TryShow();
};
