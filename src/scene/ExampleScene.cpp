/*
 * Assembles the example scene around the canvas that BuildScreens returns. That call has to come
 * first, because the example panel is parented to the canvas and the level card hangs on a
 * HomePanel looked up by type. Both steps cope with an absent home panel: the example panel keeps
 * the sibling position it was created with, and the level card is left out with a warning. The
 * builder itself is passed to the runtime as a function under SceneIndex::Example.
 */
#include "src/scene/ExampleScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/game/SceneIndex.h"
#include "src/scene/AdsScene.h"
#include "src/scene/FeedbackInputScene.h"
#include "src/scene/MetaScreensScene.h"
#include "src/scene/PanelTemplates.h"
#include "src/scene/ReviveScene.h"
#include "src/scene/UiAnchors.h"
#include "src/scene/UiFactory.h"
#include "src/scene/UiPalette.h"
#include "src/scene/UiSprites.h"
#include "src/ui/panels/HomePanel.h"
#include "src/ui/panels/LevelSelectSlider.h"
#include "src/ui/panels/TemplateExamplePanel.h"

namespace stilt {
namespace {

using namespace engine;
using F = UiFactory;
using namespace palette;

using namespace anchors;
// The highest level the slider reaches.
constexpr float HighestLevel = 100;

void BuildCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->tag = Camera::MainCameraTag;
    auto* camera = object->AddComponent<Camera>();
    camera->backgroundColor = Color{0.55f, 0.82f, 1.0f, 1};
    camera->clearFlags = CameraClearFlags::SolidColor;
}

// The sprite is drawn at the same 440 by 170 as the rect, so both sizes must change together. The
// panel's columns at x -230 and 230 are 460 apart, which leaves 20 units between buttons, and its
// rows at 400 and 200 leave 30.
Button* ExampleButton(const char* name, Transform* parent, Vector2 position, Color color, const char* key) {
    RectTransform* rect = F::Place(name, parent, Bottom, position, {440, 170});
    return F::AddButton(rect, UiSprites::RoundedRect(440, 170, 68, true), color, key, 60);
}

void BuildExamplePanel(Transform* canvas) {
    RectTransform* root = F::Stretch("TemplateExamplePanel", canvas);
    F::PanelContent content = F::AddContent(root->gameObject());
    auto* panel = root->gameObject()->AddComponent<TemplateExamplePanel>();
    // The panel component receives the canvas group that AddContent made, while the label and the
    // buttons go under the safe area inside it.
    panel->content = content.group;
    Transform* safe = content.safe;
    F::AddLocalizedLabel(F::Place("Hint", safe, Bottom, {0, 600}, {900, 90}), "ExampleHint", 44, Ink);
    panel->addScoreButton = ExampleButton("AddScoreButton", safe, {-230, 400}, Berry, "ExampleAddScore");
    panel->addProgressButton =
        ExampleButton("AddProgressButton", safe, {230, 400}, Link, "ExampleAddProgress");
    panel->winButton = ExampleButton("WinButton", safe, {-230, 200}, Go, "ExampleWin");
    panel->failButton = ExampleButton("FailButton", safe, {230, 200}, Coral, "ExampleFail");
    // Over the level layer, under the summary, revive and curtain that follow it.
    if (auto* home = Runtime::FindObjectOfType<HomePanel>(true))
        root->transform()->SetSiblingIndex(home->transform()->GetSiblingIndex() + 1);
}

void BuildLevelSelect() {
    auto* home = Runtime::FindObjectOfType<HomePanel>(true);
    // Each link may be null: the home panel, its content group or the SafeArea child. The chain
    // collapses them all into a null `safe`, so a single check covers every case.
    CanvasGroup* group = home ? home->content.get() : nullptr;
    Transform* safe = group ? group->transform()->Find("SafeArea") : nullptr;
    if (!safe) {
        Log::Warning("ExampleScene", "no home screen to put the level slider on");
        return;
    }
    // Right of the social links' column.
    RectTransform* card = F::Place("LevelSelect", safe, Centre, {70, 60}, {700, 280});
    F::AddImage(card, UiSprites::RoundedRect(700, 280, 60, false), Color::White());
    Transform* c = card->transform();
    F::AddLocalizedLabel(F::Place("Caption", c, Top, {-90, -30}, {420, 100}), "ExampleLevel", 54, Ink,
                         TextAnchor::MiddleLeft);
    Text* number = F::AddLabel(F::Place("Number", c, Top, {210, -30}, {180, 100}), "1", 64, Berry,
                               TextAnchor::MiddleRight);

    // The slider component sits on the track, whose image takes the touches. The fill and the
    // handle area both stretch over the track, so both parts move within its width. The handle is
    // 100 units high on a 56 unit track and stands out 22 above and below.
    RectTransform* track = F::Place("LevelSelectSlider", c, Bottom, {0, 60}, {600, 56});
    F::AddImage(track, UiSprites::Pill(600, 56), Mist)->raycastTarget = true;
    RectTransform* fill = F::Stretch("Fill", track->transform());
    F::AddImage(fill, UiSprites::Pill(600, 56), Berry);
    RectTransform* area = F::Stretch("HandleArea", track->transform());
    RectTransform* handle = F::Place("Handle", area->transform(), Centre, {0, 0}, {100, 100});
    F::AddImage(handle, UiSprites::Pill(100, 100), Berry);
    F::AddImage(F::Place("Dot", handle->transform(), Centre, {0, 0}, {44, 44}), UiSprites::Pill(44, 44),
                Color::White());
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    // Whole steps from 1 to HighestLevel; the number label's starting text "1" agrees with the
    // lower limit, so keep the two in step.
    slider->SetMinValue(1);
    slider->SetMaxValue(HighestLevel);
    slider->SetWholeNumbers(true);
    auto* select = track->gameObject()->AddComponent<LevelSelectSlider>();
    select->slider = slider;
    select->levelIndexLabel = number;
}

// The order matters. The canvas precedes everything parented to it, and BuildMetaScreens comes
// after BuildAds because it searches for a FakeAdPanel to put its simulated answers on. It is told
// which scene this is, so that its scene button leads to the other one.
void BuildExampleScene() {
    BuildCamera();
    Canvas* canvas = BuildScreens();
    BuildRevive();
    BuildExamplePanel(canvas->transform());
    BuildLevelSelect();
    BuildFeedbackAndInput();
    BuildAds();
    BuildMetaScreens(SceneIndex::Example);
}

} // namespace

void RegisterExampleScene() {
    Runtime::RegisterScene(SceneIndex::Example, "Example", BuildExampleScene);
}

} // namespace stilt
