#pragma once
// A click on a named clickable UI object, as a person makes it: a pointer press and release at its
// centre, fed to the input system and heard by the UI event system in the same frame. Scripts
// (`T click NAME`) and the built-in player both click this way, so both meet what a finger would:
// a covered, hidden or not yet interactable button is a failure, not a silent success.
#include <string>
#include <string_view>

class UiClicker {
public:
    // Fails with the reason in `error` (no event system, no such object, covered...).
    static bool Click(std::string_view objectName, std::string& error);
};
