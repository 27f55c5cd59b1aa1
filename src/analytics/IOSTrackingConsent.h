#pragma once
// The analytics SDK's tracking-consent listener. Only iOS asks for the player's consent, and
// these builds run on no iOS device: nothing asks, and the four answers change nothing.
#include "engine/core/Behaviour.h"

class IOSTrackingConsent : public engine::Behaviour {
public:
    void OnAuthorizationNotDetermined() {}
    void OnAuthorizationRestricted() {}
    void OnAuthorizationDenied() {}
    void OnAuthorizationAuthorized() {}
};
