#pragma once
// The developer switch of simulated advertisements: the Toggle on its object shows FakeAdsSavable
// when created, and every change of the toggle is stored there. While it is on, the ads service
// stays silent and the simulated ad screen answers each request.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Toggle;
}

class FakeAdsToggle : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> toggle;

    void Awake() override;

private:
    static void Store(bool on);
};
