/*
 * Gives panel tests a small running world and a journal in which the order of hook calls can be
 * read. The constructor registers input, events and tweens with the runtime, and the destructor
 * takes them out again before resetting the shared state. A test builds a panel with MakePanel,
 * lets time pass, and compares what Take returns with the lines it expects.
 */
#pragma once
// A blank world with tweens and the UI event system, a phone-sized screen, and a panel whose hooks
// write into the shared journal.
#include <string>

#include "../../../engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/panels/Panel.h"

namespace testing {

// Each hook runs the base version first and writes its line after it, so a line means that the
// base work is done.
class JournalPanel : public Panel {
public:
    void OnShow() override {
        Panel::OnShow();
        Journal().push_back(gameObject()->name + ".OnShow");
    }
    void OnHide() override {
        Panel::OnHide();
        Journal().push_back(gameObject()->name + ".OnHide" + (wasShown() ? "" : " (never shown)"));
    }
    using Panel::OnEscapeClicked;
};

struct PanelFixture : EngineFixture {
    engine::TweenSystem tweens;
    engine::InputSystem input;
    engine::EventSystem events;

    PanelFixture() {
        engine::Screen::SetSize(540, 960);
        engine::Input::Reset();
        engine::Runtime::AddSystem(&input);
        engine::Runtime::AddSystem(&events);
        engine::Runtime::AddSystem(&tweens);
        Journal().clear();
    }
    ~PanelFixture() {
        // The runtime was given the addresses of members of this fixture, so they must be removed
        // before those members are destroyed.
        engine::Runtime::RemoveSystem(&tweens);
        engine::Runtime::RemoveSystem(&events);
        engine::Runtime::RemoveSystem(&input);
        engine::Runtime::Reset();
        engine::Tweens::Reset();
        engine::Screen::Reset();
        engine::Input::Reset();
        Journal().clear();
    }

    // A panel object with its content group, built as a template would be.
    template <class T = JournalPanel>
    static T* MakePanel(const char* name, engine::Transform* parent = nullptr) {
        engine::Runtime::ConstructionScope scope;
        auto* root = engine::GameObject::Create(name, parent);
        root->AddComponent<engine::RectTransform>();
        auto* content = engine::GameObject::Create("Content", root->transform());
        content->AddComponent<engine::RectTransform>();
        auto* panel = root->AddComponent<T>();
        panel->content = content->AddComponent<engine::CanvasGroup>();
        return panel;
    }

    // Returns the lines and empties the journal, so each check sees only what happened since the
    // last Take.
    static std::vector<std::string> Take() {
        std::vector<std::string> lines = Journal();
        Journal().clear();
        return lines;
    }
};

} // namespace testing
