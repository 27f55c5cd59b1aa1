#pragma once
// Tells the player that a rewarded advertisement is not available: on a rewarded answer
// NoConnection it pops up noConnectionMessage, on NotReady notReadyMessage, for a moment (in for
// the show animation, out at once for the hide). Other answers and interstitials show nothing.
#include "engine/core/Object.h"
#include "src/ui/panels/Panel.h"

class AdFinished;
namespace engine {
class Text;
}

class AdsMessages : public Panel {
public:
    engine::Ref<engine::Text> notReadyMessage;
    engine::Ref<engine::Text> noConnectionMessage;

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnShow() override;

private:
    void OnAdFinished(const AdFinished& e);

    bool subscribed = false;
};
