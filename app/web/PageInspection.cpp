// What the page shows a browser test that reads it from outside, as a tool would: the UI tree of
// the last frame (UiDump's JSON: names, shown, clickable, rects in pixels with y up). A player
// never calls it; it reads the scene and changes nothing.
#include <emscripten.h>

#include <string>

#include "app/UiDump.h"

extern "C" {

// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* stilt_ui_tree() {
    static std::string tree;
    tree = UiDump::Build();
    return tree.c_str();
}
}
