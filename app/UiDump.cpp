/*
 * Walks the live scene from its root objects and returns one JSON document as text. AppendObjects
 * and ObjectJson call each other down the transform tree: the first finds the next RectTransform,
 * the second writes its entry and collects what lies below it. Nothing is kept between calls, so
 * each dump reads the scene anew.
 */
#include "UiDump.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiState.h"

using nlohmann::json;

namespace {

// Hundredths of a pixel: enough to click by, short enough to read.
double Rounded(float value) {
    // The cast comes first because JSON numbers are stored as doubles: 12.3456 becomes 1234.56,
    // then 1235, then 12.35, where a float result would print with stray digits.
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

json RectJson(const engine::Rect& rect) {
    return {{"x", Rounded(rect.x)},
            {"y", Rounded(rect.y)},
            {"w", Rounded(rect.width)},
            {"h", Rounded(rect.height)}};
}

bool ScaledToNothing(const engine::Transform& from) {
    // Starts at the object itself, since its own zero scale hides it too. The test is for exactly
    // zero on x or y; z doesn't matter, and a tiny scale still counts as shown.
    for (const engine::Transform* t = &from; t; t = t->parent()) {
        engine::Vector3 scale = t->localScale();
        if (scale.x == 0 || scale.y == 0) return true;
    }
    return false;
}

bool Shown(const engine::GameObject& object, const engine::UiState& state) {
    return object.activeInHierarchy() && state.rootCanvas && state.alpha > 0 &&
           !ScaledToNothing(*object.transform());
}

// The object's own first live click handler, if any.
const engine::Behaviour* ClickHandler(const engine::GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* behaviour = dynamic_cast<const engine::Behaviour*>(object.ComponentAt(i));
        // The handler interface is reached by a second cast from the behaviour, so disabled
        // handlers are passed over and a later enabled one can still be found.
        if (behaviour && behaviour->isActiveAndEnabled() &&
            dynamic_cast<const engine::IPointerClickHandler*>(behaviour))
            return behaviour;
    }
    return nullptr;
}

bool Clickable(const engine::GameObject& object, const engine::UiState& state) {
    const engine::Behaviour* handler = ClickHandler(object);
    if (!handler || !state.interactable) return false;
    // CanClick needs somewhere to put these two, but only its yes or no goes into the dump.
    engine::Vector2 centre;
    std::string problem;
    return engine::EventSystem::CanClick(*handler, centre, problem);
}

// Declared early because ObjectJson and AppendObjects are mutually recursive.
void AppendObjects(const engine::Transform& node, json& list);

json ObjectJson(const engine::GameObject& object, const engine::RectTransform& rect) {
    engine::UiState state = engine::UiState::Of(object);
    json entry = {{"name", object.name},
                  {"active", object.activeInHierarchy()},
                  {"shown", Shown(object, state)},
                  {"clickable", Clickable(object, state)}};
    if (const auto* text = object.GetComponent<engine::Text>())
        entry["text"] = std::string(text->DisplayedText());
    entry["rect"] = RectJson(rect.GetWorldRect());
    // An explicit array, so an object with no UI children gets [] and not null.
    json children = json::array();
    for (std::size_t i = 0; i < object.transform()->childCount(); ++i)
        AppendObjects(*object.transform()->GetChild(i), children);
    entry["children"] = std::move(children);
    return entry;
}

void AppendObjects(const engine::Transform& node, json& list) {
    const engine::GameObject& object = *node.gameObject();
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        list.push_back(ObjectJson(object, *rect));
        // The children were already added inside this object's entry; going on would list them
        // twice.
        return;
    }
    // Passing the same list down is what hoists the children to the nearest RectTransform above,
    // or to the top level.
    for (std::size_t i = 0; i < node.childCount(); ++i)
        AppendObjects(*node.GetChild(i), list);
}

} // namespace

std::string UiDump::Build() {
    std::vector<engine::GameObject*> roots;
    engine::Runtime::GetRootObjects(roots);
    json objects = json::array();
    for (const engine::GameObject* root : roots)
        AppendObjects(*root->transform(), objects);
    json document = {{"time", std::round(engine::Time::timeAsDouble * 10000.0) / 10000.0},
                     {"frame", engine::Time::frameCount},
                     {"screen", {{"w", engine::Screen::width()}, {"h", engine::Screen::height()}}},
                     {"safeArea", RectJson(engine::Screen::safeArea())},
                     {"objects", std::move(objects)}};
    // Keys come out in alphabetical order, as nlohmann::json sorts them, not in the order written
    // above.
    return document.dump(1) + "\n";
}
