#pragma once
// The UI tree as it stands, as JSON, for tests and tools that check screens without pixels: every
// object with a RectTransform, nested as in the scene (objects without one are skipped, their UI
// children hoisted), with
//   - name; active: active in the hierarchy;
//   - shown: active, under an enabled canvas, canvas-group alpha above 0 and no zero scale on the
//     way up;
//   - clickable: a click handler (button, toggle or custom) that a click on the centre of its rect
//     would reach: interactable under interactable groups, a raycast target there, nothing on top;
//   - text: what a Text component displays (wrapped as drawn), for objects that have one;
//   - rect: {x, y, w, h} on screen in pixels, y up from the bottom-left, as a script's click.
// Around it: the time, the frame, the screen size and the safe area.
#include <string>

class UiDump {
public:
    static std::string Build();
};
