// What the page shows a browser test that reads it from outside, as a tool would: the UI tree of
// the last frame (UiDump's JSON: names, shown, clickable, rects in pixels with y up) and the run's
// state (a probe line: time, frame, stage, the character, the panels shown). A player never calls
// them; they read the scene and change nothing.
#include <emscripten.h>

#include <string>

#include "app/Probe.h"
#include "app/UiDump.h"

extern "C" {

// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* stilt_ui_tree() {
    static std::string tree;
    tree = UiDump::Build();
    return tree.c_str();
}

// Valid until the next call; "null" while the game scene is not up.
EMSCRIPTEN_KEEPALIVE const char* stilt_probe() {
    static std::string state;
    if (!Probe::Describe(state)) state = "null";
    return state.c_str();
}
}
