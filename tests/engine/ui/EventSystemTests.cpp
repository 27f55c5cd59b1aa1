/*
 * Feeds pointer input to the engine and checks which UI objects react, in which order and with
 * what result. A press, move or release is queued on Input and delivered by the next frame, which
 * looks for the object under the pointer and calls its handlers. Handlers leave their trace in
 * click counters, change listeners or the shared Journal, and the tests compare that trace as a
 * whole. The Journal outlives a single step, so it has to be emptied, by Take or by hand, before
 * the next comparison.
 */
#include <doctest/doctest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using testing::Journal;
using testing::UiFixture;

namespace {

// Writes every pointer event it receives as "<label>.<event>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IDragHandler {
public:
    explicit Recorder(std::string label) : label(std::move(label)) {}
    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerClick(const PointerEventData& e) override {
        // Written before the throw, so a failing click still leaves its line in the Journal.
        Write("click");
        if (throwOnClick) throw std::runtime_error("no click for you");
    }
    void OnBeginDrag(const PointerEventData&) override { Write("begin"); }
    void OnDrag(const PointerEventData& e) override {
        // The movement since the previous pointer position, cut to whole pixels so that it
        // compares as text.
        Write("drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
    void OnEndDrag(const PointerEventData&) override { Write("end"); }
    void Write(const std::string& what) { Journal().push_back(label + "." + what); }

    std::string label;
    bool throwOnClick = false;
};

// Only takes clicks, so down, up and drags go to whoever is above it.
class ClickOnly : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData&) override { Journal().push_back("label.click"); }
};

// Returns the lines written since the Journal was last emptied and empties it again, so
// consecutive checks do not see each other's events.
std::vector<std::string> Take() {
    std::vector<std::string> lines = Journal();
    Journal().clear();
    return lines;
}

// Each of these three helpers runs one frame per event, so a press, a move and a release arrive in
// separate frames.
void Press(Vector2 at) {
    Input::FeedPointerPress(at);
    testing::EngineFixture::Frames(1);
}
void MoveTo(Vector2 at) {
    Input::FeedPointerMove(at);
    testing::EngineFixture::Frames(1);
}
void Release(Vector2 at) {
    Input::FeedPointerRelease(at);
    testing::EngineFixture::Frames(1);
}

} // namespace

TEST_CASE_FIXTURE(UiFixture, "a click reaches only the topmost button under the pointer") {
    int back = 0, front = 0, overlay = 0;
    Canvas* canvas = MakeCanvas();
    MakeButton("Back", canvas, {0, 0}, {200, 200}, &back);
    MakeButton("Front", canvas, {100, 0}, {200, 200}, &front);
    // Both buttons cover x from 100 to 200. The one made later lies on top and takes the tap
    // alone.
    Tap({150, 100});
    CHECK(front == 1);
    CHECK(back == 0);
    Tap({50, 100});
    CHECK(back == 1);

    MakeButton("Overlay", MakeCanvas("Popup", 3), {0, 0}, {120, 120}, &overlay);
    // This point lies inside all three buttons, and the popup canvas wins over both on the first
    // canvas.
    Tap({110, 100});
    CHECK(overlay == 1);
    CHECK(front == 1);
    CHECK(back == 1);
}

TEST_CASE_FIXTURE(UiFixture, "a click is a press and a release on the same button") {
    int a = 0, b = 0;
    Canvas* canvas = MakeCanvas();
    MakeButton("A", canvas, {0, 0}, {100, 100}, &a);
    Button* buttonB = MakeButton("B", canvas, {200, 0}, {100, 100}, &b);

    Press({50, 50});
    MoveTo({250, 50});
    Release({250, 50});
    // Pressed on one button and released on the other, so neither may count it.
    CHECK(a + b == 0);

    // The second button ends at x = 300. A release on it means nothing without the press.
    Press({350, 50}); // on nothing
    Release({250, 50});
    CHECK(a + b == 0);

    Press({10, 10});
    MoveTo({90, 90});
    // A long way from the press, but still on the same button.
    Release({90, 90});
    CHECK(a == 1);

    // Tapped through its label: the nearest handler above the hit object takes the click.
    MakeImage("Label", buttonB, {10, 10}, {80, 80});
    Tap({250, 50});
    CHECK(b == 1);
}

TEST_CASE_FIXTURE(
    UiFixture, "a non-interactable button swallows the click, a group that lets raycasts through does not") {
    struct Case {
        std::string name;
        std::function<void(Button& top, RectTransform& holder)> setup;
        int topClicks, belowClicks;
    };
    // Adds a group to the object of the given component, so a case can put one on the holder or on
    // the button itself.
    auto group = [](Component& on) { return on.gameObject()->AddComponent<CanvasGroup>(); };
    // The last two numbers are the clicks expected on the top button and on the one below. Zero
    // for both means the top one still caught the pointer without acting on it, as a disabled
    // button does because its image stays in the way.
    const std::vector<Case> cases = {
        {"both interactable", [](Button&, RectTransform&) {}, 1, 0},
        {"button not interactable", [](Button& top, RectTransform&) { top.interactable = false; }, 0, 0},
        {"group not interactable", [&](Button&, RectTransform& h) { group(h)->interactable = false; }, 0, 0},
        {"group ignoring a non-interactable parent",
         [&](Button& top, RectTransform& h) {
             group(h)->interactable = false;
             // The group on the button cuts it off from the holder's group, so the button can be
             // clicked again.
             group(top)->ignoreParentGroups = true;
         },
         1, 0},
        {"group lets raycasts through", [&](Button&, RectTransform& h) { group(h)->blocksRaycasts = false; },
         0, 1},
        {"button disabled", [](Button& top, RectTransform&) { top.SetEnabled(false); }, 0, 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // Clears the canvases of the previous case, whose buttons would otherwise lie under the
        // same tap.
        Runtime::Reset();
        int top = 0, below = 0;
        MakeButton("Below", MakeCanvas("Low", 0), {0, 0}, {300, 300}, &below);
        RectTransform* holder = MakeRect("Holder", MakeCanvas("High", 1), {0, 0}, {300, 300});
        Button* topButton = MakeButton("Top", holder, {0, 0}, {100, 100}, &top);
        c.setup(*topButton, *holder);
        Tap({50, 50});
        CHECK(top == c.topClicks);
        CHECK(below == c.belowClicks);
        // Holds even when the top group lets the pointer through, as the button below is still
        // hit.
        CHECK(events.IsPointerOverUI({50, 50}));
    }
}

TEST_CASE_FIXTURE(UiFixture, "pointer events go to the nearest handler on the hit object or its parents") {
    Canvas* canvas = MakeCanvas();
    Image* panelImage = MakeImage("Panel", canvas, {0, 0}, {400, 400});
    auto* panel = panelImage->gameObject()->AddComponent<Recorder>("panel");
    Image* label = MakeImage("Label", panelImage, {0, 0}, {100, 100});
    Journal().clear();

    Tap({200, 200});
    CHECK(Take() == std::vector<std::string>{"panel.down", "panel.up", "panel.click"});

    label->gameObject()->AddComponent<ClickOnly>();
    Tap({50, 50});
    // The label handles clicks only, so each event looks for its own handler: down and up pass on
    // to the panel while the click stops at the label.
    CHECK(Take() == std::vector<std::string>{"panel.down", "panel.up", "label.click"});

    // The drag starts once the pointer has moved dragThreshold pixels from the press.
    Press({200, 200});
    MoveTo({205, 200});
    CHECK(Take() == std::vector<std::string>{"panel.down"});
    // The pointer is now 15 pixels from the press, which starts the drag, but the first delta is
    // 10, counted from the last position at 205.
    MoveTo({215, 200});
    MoveTo({230, 200});
    Release({230, 200});
    // The panel still gets its click after a drag, because the dragged object and the clicked one
    // are the same. The end of the drag comes last.
    CHECK(Take() == std::vector<std::string>{"panel.begin", "panel.drag 10", "panel.drag 15", "panel.up",
                                             "panel.click", "panel.end"});

    // Dragging the panel from the label cancels the label's click.
    Press({50, 50});
    MoveTo({80, 50});
    Release({80, 50});
    CHECK(Take() ==
          std::vector<std::string>{"panel.down", "panel.begin", "panel.drag 30", "panel.up", "panel.end"});

    // A handler that throws is logged; the next press works as before.
    LogCapture log;
    panel->throwOnClick = true;
    Tap({200, 200});
    CHECK(log.Contains(LogLevel::Error, "[Recorder] OnPointerClick failed: no click for you"));
    panel->throwOnClick = false;
    // Drops the lines of the failed tap, including the click that was written before the throw.
    Journal().clear();
    Tap({200, 200});
    CHECK(Take() == std::vector<std::string>{"panel.down", "panel.up", "panel.click"});

    // A handler destroyed in the middle of a press hears nothing more.
    Press({200, 200});
    // Only the Recorder goes. The panel's image stays under the pointer, so the release still hits
    // something but finds no handler to tell.
    DestroyImmediate(panel);
    Release({200, 200});
    CHECK(Take() == std::vector<std::string>{"panel.down"});
}

TEST_CASE_FIXTURE(UiFixture, "a toggle flips on click and reports changes only") {
    Canvas* canvas = MakeCanvas();
    auto* toggle = MakeImage("Sound", canvas, {0, 0}, {100, 100})->gameObject()->AddComponent<Toggle>();
    Image* check = MakeImage("Check", toggle, {10, 10}, {80, 80});
    toggle->graphic = check;
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    // The check mark takes on the initial off state during this frame.
    Frames(1);
    CHECK_FALSE(check->enabled());

    Tap({50, 50});
    CHECK(toggle->isOn());
    CHECK(check->enabled());
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    CHECK_FALSE(check->enabled());
    toggle->SetIsOn(false);
    Tap({50, 50});
    toggle->interactable = false;
    Tap({50, 50});
    // Only the two taps that turned the toggle on are heard. The SetIsOn calls repeat the current
    // state, the silent change is not reported, and the last tap meets a toggle that is not
    // interactable.
    CHECK(heard == std::vector<bool>{true, true});
}

TEST_CASE_FIXTURE(UiFixture, "toggles in a group keep one on") {
    Canvas* canvas = MakeCanvas();
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        std::string name = "T" + std::to_string(i);
        auto* t = MakeImage(name.c_str(), canvas, {i * 100.0f, 0}, {100, 100})
                      ->gameObject()
                      ->AddComponent<Toggle>();
        // The name is captured by value below because it ends with this pass of the loop, while
        // the listener lives on.
        t->SetGroup(group);
        t->onValueChanged.AddListener(
            [&heard, name](bool on) { heard.push_back(name + (on ? " on" : " off")); });
        toggles.push_back(t);
    }
    Frames(1);
    Tap({50, 50});
    Tap({250, 50});
    // The toggle that gives way reports off before the new one reports on.
    CHECK(heard == std::vector<std::string>{"T0 on", "T0 off", "T2 on"});
    CHECK(group->ActiveToggle() == toggles[2]);

    heard.clear();
    Tap({250, 50}); // the only one on stays on
    CHECK(toggles[2]->isOn());
    group->allowSwitchOff = true;
    Tap({250, 50});
    CHECK_FALSE(group->AnyTogglesOn());
    toggles[1]->SetIsOn(true);
    group->allowSwitchOff = false;
    // Turns the last toggle off although allowSwitchOff is false again, so that rule holds back a
    // tap but not this call.
    group->SetAllTogglesOff();
    CHECK(heard == std::vector<std::string>{"T2 off", "T1 on", "T1 off"});
}

TEST_CASE_FIXTURE(UiFixture, "slider values are clamped to the range and rounded to whole numbers") {
    struct Case {
        float min, max;
        bool whole;
        float input, value;
    };
    const std::vector<Case> cases = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1},       {0, 1, false, -2, 0},
        {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4},       {0, 10, true, 12, 10},
        {2, 5, true, 2.5f, 2},       {-5, 5, false, -1.5f, -1.5f},
    };
    Canvas* canvas = MakeCanvas();
    auto* slider = MakeRect("Slider", canvas, {0, 0}, {100, 20})->gameObject()->AddComponent<Slider>();
    // One slider goes through all cases, so each sets the range and the rounding before the value.
    // The last case leaves a range of -5 to 5 and a value of -1.5 for the checks below.
    for (const Case& c : cases) {
        CAPTURE(c.input);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.input);
        CHECK(slider->value() == doctest::Approx(c.value));
    }

    int changes = 0;
    slider->onValueChanged.AddListener([&](float) { ++changes; });
    slider->SetValue(-1.5f); // the value it already has
    // Clamped to 5, which is a change from -1.5 and counts once.
    slider->SetValue(20);
    CHECK(changes == 1);
    slider->SetMaxValue(2); // re-clamps the value and says so
    CHECK(slider->value() == doctest::Approx(2));
    CHECK(changes == 2);
    slider->SetValueWithoutNotify(0);
    CHECK(changes == 2);
    // Zero lies 5 above the minimum of -5 in a range that is now 7 wide.
    CHECK(slider->normalizedValue() == doctest::Approx(5.0f / 7.0f));
}

TEST_CASE_FIXTURE(UiFixture, "pressing and dragging along a slider sets its value") {
    Canvas* canvas = MakeCanvas();
    RectTransform* track = MakeImage("Slider", canvas, {100, 100}, {200, 20})->rectTransform();
    auto* slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* fill = MakeRect("Fill", track, {0, 0}, {0, 0});
    // The slider moves the anchors of this rectangle, which is how the tests below can see the
    // filled part.
    slider->fillRect = fill;
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    Press({150, 110});
    CHECK(slider->value() == doctest::Approx(2)); // 2.5 rounds to even
    MoveTo({252, 110});                           // no drag threshold for a slider
    // The track runs from x = 100 to 300, so 252 is 0.76 of the way. That makes 7.6, rounded to 8,
    // and the fill follows the rounded value.
    CHECK(slider->value() == doctest::Approx(8));
    CHECK(fill->anchorMax().x == doctest::Approx(0.8f));
    MoveTo({500, 300}); // past the end, and off the slider
    Release({500, 300});
    // The pointer past the end is clamped to 10, and the release there does not report the same
    // value again.
    CHECK(heard == std::vector<float>{2, 8, 10});

    slider->SetDirection(Slider::Direction::RightToLeft);
    Tap({150, 110});
    // Measured from the right end, 150 is 0.75 of the way. The resulting 7.5 rounds to the even 8.
    CHECK(slider->value() == doctest::Approx(8));
    // The fill now grows from the right, so its left edge moves to 1 - 0.8.
    CHECK(fill->anchorMin().x == doctest::Approx(0.2f));

    slider->interactable = false;
    // Near the right end, which would set 0 if the slider still reacted.
    Tap({290, 110});
    CHECK(slider->value() == doctest::Approx(8));
}

TEST_CASE_FIXTURE(UiFixture,
                  "clicking by name presses the centre of a clickable object or says why it cannot") {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton("Play", canvas, {0, 0}, {100, 100}, &clicks);
    MakeButton("Locked", canvas, {200, 0}, {100, 100})->interactable = false;
    MakeButton("Hidden", canvas, {400, 0}, {100, 100});
    // Has the same rectangle as the hidden button and is made after it, so it lies on top.
    MakeImage("Cover", canvas, {400, 0}, {100, 100});
    MakeImage("Logo", canvas, {0, 200}, {100, 100});
    MakeButton("Away", canvas, {600, 0}, {100, 100})->gameObject()->SetActive(false);
    RectTransform* view = MakeRect("View", canvas, {0, 400}, {50, 50});
    view->gameObject()->AddComponent<Mask>();
    // Begins at x = 60, outside the mask that ends at 50, so its centre at (110, 450) is clipped
    // away.
    MakeButton("Clipped", view, {60, 0}, {100, 100});
    Frames(1);

    // Starts with text in it, so the check below proves that a success clears the message.
    std::string error = "stale";
    REQUIRE(events.ClickByName("Play", error));
    CHECK(error.empty());
    CHECK(clicks == 0); // fed to Input: the next frame delivers it
    Frames(1);
    CHECK(clicks == 1);

    struct Case {
        std::string name;
        const char* error;
    };
    // An inactive object gives the same message as a name that does not exist. The positions in
    // the last two messages are the centres of the buttons on the screen.
    const std::vector<Case> failures = {
        {"Nope", "no active object named 'Nope'"},
        {"Away", "no active object named 'Away'"},
        {"Logo", "'Logo' is not clickable: it has no button, toggle or click handler"},
        {"Locked", "'Locked' is not interactable"},
        {"Hidden", "'Hidden' is covered by 'Cover' at (450, 50)"},
        {"Clipped", "'Clipped' takes no pointer hit at its centre (110, 450)"},
    };
    for (const Case& c : failures) {
        CAPTURE(c.name);
        CHECK_FALSE(events.ClickByName(c.name, error));
        CHECK(error == c.error);
    }
}
