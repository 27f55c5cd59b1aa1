#pragma once
// A blank world with input and the event system registered, an 800 x 600 screen, and helpers
// that build UI objects placed in canvas units from the parent's lower-left corner.
#include "../core/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace testing {

struct UiFixture : EngineFixture {
    engine::InputSystem input;
    engine::EventSystem events;

    UiFixture() {
        engine::Screen::SetSize(800, 600);
        engine::Input::Reset();
        engine::Runtime::AddSystem(&input);
        engine::Runtime::AddSystem(&events);
    }
    ~UiFixture() {
        engine::Runtime::RemoveSystem(&events);
        engine::Runtime::RemoveSystem(&input);
        engine::Runtime::Reset();
        engine::Screen::Reset();
        engine::Input::Reset();
    }

    static engine::Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        auto* canvas = engine::GameObject::Create(name)->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    // A rect of `size` whose lower-left corner sits at `corner` in the parent's rect.
    static engine::RectTransform* MakeRect(const char* name, engine::Component* parent,
                                           engine::Vector2 corner, engine::Vector2 size) {
        auto* object = engine::GameObject::Create(name, parent->transform());
        auto* rt = object->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(corner);
        rt->SetSizeDelta(size);
        return rt;
    }

    static engine::Image* MakeImage(const char* name, engine::Component* parent, engine::Vector2 corner,
                                    engine::Vector2 size) {
        return MakeRect(name, parent, corner, size)->gameObject()->AddComponent<engine::Image>();
    }

    // A button with its image, counting its clicks into `clicks`.
    static engine::Button* MakeButton(const char* name, engine::Component* parent, engine::Vector2 corner,
                                      engine::Vector2 size, int* clicks = nullptr) {
        auto* image = MakeImage(name, parent, corner, size);
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    // A press and a release between two frames, then the frame that sees them.
    static void Tap(engine::Vector2 at) {
        engine::Input::FeedPointerPress(at);
        engine::Input::FeedPointerRelease(at);
        Frames(1);
    }
};

} // namespace testing
