#pragma once
// The hidden switch of developer mode, on an element of the home screen: seven quick taps on it,
// each less than `timeout` seconds of unscaled time after the one before, invert
// DeveloperModeSavable and ask for the developer panel (also when the mode goes off). A pause of
// `timeout` or more starts a new series; after a toggle, six more quick taps toggle again.
//
// Taps come from TouchInputManager (TapDetected, raised on the press). One lands on the element
// when the element or a child of it is the topmost UI under the tap, so a screen drawn over it
// takes the tap instead.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IPointerClickHandler.h"

class TapDetected;

class DeveloperModeToggle : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    int requiredClicksCount = 7;
    float timeout = 0.5f;
    int counter = 0;
    // Unscaled time of the latest tap.
    float lastClicked = 0;

    void Awake() override;
    void OnDestroy() override;

    // One tap, now.
    void OnClick();
    // Counts a quick tap; the one that completes the series toggles the mode.
    void IncrementCounter();
    // The tap that starts a series.
    void ResetCounter() { counter = 1; }
    void ToggleDeveloperMode();

    // Whether a tap at this screen point lands on the element.
    bool IsUnder(engine::Vector2 screenPoint) const;

    // The press of a click was already counted as a tap. Being a click handler lets a script
    // click the element by name and keeps the press from reaching what lies behind it.
    void OnPointerClick(const engine::PointerEventData&) override {}

private:
    void OnTapDetected(const TapDetected& e);

    bool subscribed = false;
};
