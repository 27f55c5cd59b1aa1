#pragma once
// Starts the social network's SDK (engine::Services::Social()) when created; created again later
// in the run (the scene's next load), it reports an app activation instead.
#include "engine/core/Behaviour.h"

class SocialSdkManager : public engine::Behaviour {
public:
    void Awake() override;
};
