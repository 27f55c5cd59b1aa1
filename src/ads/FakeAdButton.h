#pragma once
// One answer of a simulated advertisement (developer mode's simulated ads): clicked, it raises
// AdFinished with its designer-set type and result and the placement name of the latest
// AdRequested. The simulated ad screen (FakeAdPanel) holds one per answer to try.
#include <string>

#include "engine/core/Behaviour.h"
#include "src/core/types/AdResult.h"
#include "src/core/types/AdType.h"

class AdRequested;

class FakeAdButton : public engine::Behaviour {
public:
    AdType adType = AdType::Rewarded;
    AdResult adResult = AdResult::Watched;
    std::string sourceId;

    void Awake() override;
    void OnDestroy() override;
    void OnClick();

private:
    void OnAdRequested(const AdRequested& e);

    bool subscribed = false;
};
