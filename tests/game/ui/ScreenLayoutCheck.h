/*
 * Builds the screens anew for each language, phone shape and notch, and measures what the shown
 * panels put on them. ForEveryPhone sets the language and the Screen, lets Build load a fresh
 * scene and then calls the test's check. That check picks panels with ShowOnly and measures them
 * with CheckScreen, which gathers Items through Collect. Items point into the current scene
 * without owning anything, so they must not outlive the next Build.
 */
#pragma once
// The screens on common phone shapes, with and without a notch, in every language: walks the
// screen rects of the shown panels as a player would see them once they have settled, and checks
// that no text or button is cut off, overlaps another or leaves the safe area.
#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineSystems.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/DesignLoader.h"
#include "src/core/localization/LocalizationManager.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/scene/PanelTemplates.h"
#include "src/ui/panels/Panel.h"

namespace layout_test {

using namespace engine;

struct Item {
    std::string name;
    Rect rect;
    const GameObject* object;
};

// Starts at the parent of b, so an object is not its own ancestor.
inline bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const Transform* t = b->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

inline bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float Slack = 0.5f;
    return inner.xMin() >= outer.xMin() - Slack && inner.yMin() >= outer.yMin() - Slack &&
           inner.xMax() <= outer.xMax() + Slack && inner.yMax() <= outer.yMax() + Slack;
}

// Edges must cross by more than half a unit on both axes. With a ending at 100, a neighbour
// starting at 99.6 only touches it, while one starting at 99 overlaps if their heights cross too.
inline bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
           b.yMin() < a.yMax() - 0.5f;
}

// The texts and clickable objects of the shown panels.
inline void Collect(const Transform* t, std::vector<Item>& out) {
    const GameObject* object = t->gameObject();
    // An inactive object ends the walk for its whole subtree.
    if (!object->activeInHierarchy()) return;
    auto* rect = object->GetComponent<RectTransform>();
    const auto* text = object->GetComponent<Text>();
    bool clickable = false;
    // The click handler is an interface that any component may implement, so each one is tried by
    // cast.
    for (std::size_t i = 0; i < object->ComponentCount(); ++i)
        clickable = clickable || dynamic_cast<const IPointerClickHandler*>(object->ComponentAt(i));
    // An empty text counts only when its object is clickable. Objects left out here still have
    // their children visited.
    if (rect && ((text && !text->text.empty()) || clickable))
        out.push_back({object->name, rect->GetWorldRect(), object});
    for (std::size_t i = 0; i < t->childCount(); ++i)
        Collect(t->GetChild(static_cast<int>(i)), out);
}

inline void CheckScreen(const char* what) {
    const std::string screen = what;
    CAPTURE(screen);
    std::vector<Item> items;
    for (const Panel* panel : Panel::All())
        if (panel->isShown()) Collect(panel->transform(), items);
    // With nothing collected the loops below would pass without checking anything.
    REQUIRE(!items.empty());
    const Rect safe = Screen::safeArea();
    for (const Item& item : items) {
        CAPTURE(item.name);
        CAPTURE(item.rect);
        CHECK(Inside(item.rect, safe));
        if (const auto* text = item.object->GetComponent<Text>()) {
            // Measured in canvas units, like the rect.
            CAPTURE(text->DisplayedText());
            Vector2 need = text->MeasureAt(text->ResolvedFontSize());
            Vector2 room = text->rectTransform()->rect().size();
            // A text that needs 200.4 fits a box 200 wide, one that needs 200.6 does not.
            CHECK(need.x <= room.x + 0.5f);
            CHECK(need.y <= room.y + 0.5f);
        }
    }
    // Each pair is compared once, across panels as well as within one.
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Item &a = items[i], &b = items[j];
            // A label lies on its button by design, so a pair where one object contains the other
            // is skipped in either order.
            if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
            CAPTURE(a.name);
            CAPTURE(b.name);
            CHECK_FALSE(Overlap(a.rect, b.rect));
        }
}

struct LayoutFixture : testing::EngineFixture {
    std::unique_ptr<EngineSystems> systems = std::make_unique<EngineSystems>(false);
    LayoutFixture() {
        Resources::SetContentRoot(STILT_CONTENT_DIR);
        // Drops the store an earlier test may have left before the sets reload, so that they do
        // not read from it.
        PreferenceStore::SetCurrent(nullptr);
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        LocalizationManager::TryInitialize();
        // The revive offer's price.
        std::string error;
        REQUIRE_MESSAGE(DesignLoader::Load(error), error);
    }
    ~LayoutFixture() {
        AssetDatabase::Clear();
        // Released by hand, since as a member it would otherwise outlive the Runtime reset on the
        // next line.
        systems.reset();
        Runtime::Reset();
        Screen::Reset();
        LocalizationManager::Reset();
    }
    // The screens the game builds; `extra` adds more on their canvas.
    static void Build(void (*extra)() = nullptr) {
        Runtime::Reset();
        // The scene callback captures nothing and reaches the extra step through this static,
        // which each call overwrites and which must therefore be set before LoadScene.
        static void (*more)() = nullptr;
        more = extra;
        Runtime::RegisterScene(0, "Screens", [] {
            stilt::BuildScreens();
            if (more) more();
        });
        Runtime::LoadScene(0);
        Frames(2);
    }
    static Panel* Find(const char* name) {
        for (Panel* panel : Panel::All())
            if (panel->gameObject()->name == name) return panel;
        return nullptr;
    }
    // Hides every panel first, so nothing from the previous check remains, then runs the scene
    // until the named ones have settled. Each name must match the object name of a built panel,
    // because the result of Find is used directly.
    static void ShowOnly(std::initializer_list<const char*> names) {
        for (Panel* panel : Panel::All())
            panel->Hide(false);
        for (const char* name : names)
            Find(name)->Show(false);
        RunFor(0.3);
    }
    // Runs `check` once per language, phone shape and notch, on freshly built screens.
    template <class Check> static void ForEveryPhone(void (*extra)(), Check&& check) {
        struct Shape {
            const char* name;
            int width, height;
            Rect notched; // the safe area of the notched variant
        };
        // Three shapes with and without a notch make six builds per language. The notched areas
        // need not be centred: 102 + 2106 leaves 132 of the 2340 units at the far end.
        const std::vector<Shape> shapes = {
            {"9:16", 1080, 1920, {0, 48, 1080, 1800}},
            {"9:19.5", 1080, 2340, {0, 102, 1080, 2106}},
            {"3:4", 1536, 2048, {48, 40, 1440, 1968}},
        };
        const std::vector<std::string> languages = LocalizationManager::GetSupportedLanguages();
        REQUIRE(languages.size() >= 2);
        for (std::size_t language = 0; language < languages.size(); ++language) {
            CAPTURE(languages[language]);
            LocalizationManager::SetLanguage(language);
            for (const Shape& shape : shapes)
                for (bool notch : {false, true}) {
                    const std::string shapeName = shape.name;
                    CAPTURE(shapeName);
                    CAPTURE(notch);
                    Screen::SetSize(shape.width, shape.height);
                    // Size and safe area are set before Build so that the screens are laid out for
                    // them. The safe area is cleared explicitly because the notched run of one
                    // shape comes right before the plain run of the next.
                    if (notch)
                        Screen::SetSafeArea(shape.notched);
                    else
                        Screen::ClearSafeArea();
                    Build(extra);
                    check();
                }
        }
    }
};

} // namespace layout_test
