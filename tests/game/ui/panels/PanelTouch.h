#pragma once
// Touches on the screens the way a player makes them: whether a tap on a button's centre would
// land on it, and a tap on it by name followed by the frame that handles it.
#include <doctest/doctest.h>

#include <string>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace testing {

struct PanelTouch {
    static bool Clickable(const char* name) {
        engine::GameObject* object = engine::Runtime::Find(name);
        if (!object || !object->activeInHierarchy()) return false;
        const engine::Vector2 centre = object->GetComponent<engine::RectTransform>()->GetWorldRect().center();
        return engine::EventSystem::Current()->RaycastTop(centre) == object;
    }
    static void Click(const char* name) {
        std::string error;
        REQUIRE_MESSAGE(engine::EventSystem::Current()->ClickByName(name, error), error);
        EngineFixture::Frames(1);
    }
};

} // namespace testing
