/*
 * Adds a layer of floating texts and coin flights directly above the level panel, and a rocking
 * motion to the play button. The level panel and its score counter must already exist, since they
 * are found by type and decide where the layer and the coin icon go. A flight runs from a marker
 * that follows the character to the icon, whose CoinCounter holds the animation that takes the
 * flights in turn. The particle template and AddCoinJump are also offered to other screens.
 */
#include "src/scene/FloatingFeedbackScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/level/CoinCounter.h"
#include "src/scene/UiFactory.h"
#include "src/scene/UiSprites.h"
#include "src/ui/meta/FeedbackMessage.h"
#include "src/ui/meta/ScoreFeedbackMessage.h"
#include "src/ui/meta/ScoreMilestoneMessage.h"
#include "src/ui/meta/UIParticleJumpAnimation.h"
#include "src/ui/meta/UIRoundRobinAnimation.h"
#include "src/ui/meta/UIShakeAnimation.h"
#include "src/ui/meta/UIWorldAnchor.h"
#include "src/ui/panels/HomePanel.h"
#include "src/ui/panels/LevelPanel.h"
#include "src/ui/panels/ScoreCounter.h"

namespace stilt {
namespace {

using namespace engine;
using F = UiFactory;

constexpr Vector2 Centre{0.5f, 0.5f};
// Enough flights in turn that coins taken a row apart each reach the counter.
constexpr int CoinFlightCount = 6;

// A floating text, anchored at the canvas centre, standing on the point it is shown at.
Prefab<Text> FloatingTextTemplate(const char* name, int fontSize, Color color) {
    // The name is copied into a string owned by the lambda, so the builder can run after the
    // caller's pointer has gone. The text is created without a parent, and its pivot at the middle
    // of the bottom edge makes it stand on its position instead of being centred there.
    return {name, [name = std::string(name), fontSize, color] {
                RectTransform* rect = F::Place(name, nullptr, Centre, {0, 0}, {720, 160});
                rect->SetPivot({0.5f, 0});
                return F::AddLabel(rect, "", fontSize, color);
            }};
}

// The score counter reads as a pair with a coin in front of it, as the currency bar does.
RectTransform* AddCoinIcon(ScoreCounter& score) {
    // Returns null when the counter has no RectTransform or no parent; the caller then leaves out
    // the coin flights but keeps the messages.
    auto* scoreRect = score.GetComponent<RectTransform>();
    Transform* safe = score.transform()->parent();
    if (!scoreRect || !safe) return nullptr;
    constexpr float Icon = 112;
    // Position and height are read before the counter is moved, because the icon below is placed
    // from the original y.
    const Vector2 at = scoreRect->anchoredPosition();
    const float height = scoreRect->sizeDelta().y;
    // The number starts just right of the centre, the coin sits left of it.
    scoreRect->SetAnchoredPosition({scoreRect->sizeDelta().x * 0.5f + 10, at.y});
    // The counter finds its label only when it wakes, after the scene is built.
    if (auto* label = score.GetComponentInChildren<Text>(true)) label->alignment = TextAnchor::MiddleLeft;
    // Half the height difference centres the icon on the counter's line: with a counter 160 high,
    // (160 - 112) / 2 puts the icon's y 24 below the counter's.
    RectTransform* icon =
        F::Place("CoinIcon", safe, {0.5f, 1}, {-95, at.y - (height - Icon) * 0.5f}, {Icon, Icon});
    F::AddImage(icon, UiSprites::Coin(), Color::White());
    return icon;
}

void BuildCoinFlights(Transform* parent, Transform* character, RectTransform* icon) {
    RectTransform* start = F::Place("CoinFlightSource", parent, Centre, {0, 0}, {10, 10});
    // The anchor ties this small rect to the character, one world unit above its origin, so a
    // flight's source follows the character and not a fixed screen point.
    auto* anchor = start->gameObject()->AddComponent<UIWorldAnchor>();
    anchor->target = character;
    anchor->offset = {0, 1, 0};

    RectTransform* flights = F::Stretch("CoinFlights", parent);
    // Every holder carries its own one-coin animation, so a new coin can start on the next holder
    // while earlier ones are still in the air. All of them share the same source and destination.
    for (int i = 0; i < CoinFlightCount; ++i) {
        RectTransform* holder = F::Stretch("CoinFlight" + std::to_string(i), flights->transform());
        auto* jump = holder->gameObject()->AddComponent<UIParticleJumpAnimation>();
        jump->particlePrefab = CoinParticleTemplate(84);
        jump->particleCount = 1;
        jump->duration = 0.55f;
        jump->rescale = 1.5f;
        jump->source = start;
        jump->destination = icon;
        // The coin's own feedback already ticks.
        jump->vibrationsEnabled = false;
    }
    // The component is handed no list: the flights are the children of its object, all made before
    // it is added. The counter on the icon then gets this one animation instead of the single
    // flights.
    auto* turns = flights->gameObject()->AddComponent<UIRoundRobinAnimation>();
    auto* counter = icon->gameObject()->AddComponent<CoinCounter>();
    counter->currencyAnimation = turns;
}

void BuildMessages(Transform* parent) {
    auto* scores =
        F::Stretch("ScoreFeedbackMessage", parent)->gameObject()->AddComponent<ScoreFeedbackMessage>();
    scores->graphicTemplate = FloatingTextTemplate("ScoreText", 96, F::Hex("#7C3AED"));

    auto* praise = F::Stretch("PraiseMessage", parent)->gameObject()->AddComponent<FeedbackMessage>();
    praise->graphicTemplate = FloatingTextTemplate("PraiseText", 120, F::Hex("#F97316"));
    praise->hideOffset = 260;
    // The milestone component shares the object with the message it drives, and needs the explicit
    // link to it. Its offset lifts the cheer 3 units along y.
    auto* milestones = praise->gameObject()->AddComponent<ScoreMilestoneMessage>();
    milestones->message = praise;
    milestones->key = "FloatingPraise";
    milestones->offset = {0, 3, 0};
}

void AddPlayButtonRock() {
    auto* home = Runtime::FindObjectOfType<HomePanel>(true);
    Button* play = home ? home->playButton.get() : nullptr;
    // Without a home panel or a play button there is nothing to rock, and the rest of the floating
    // feedback is unaffected.
    if (!play) return;
    auto* rock = play->gameObject()->AddComponent<UIShakeAnimation>();
    rock->limit = 3;
    rock->speed = 12;
    rock->autoPlay = true;
}

} // namespace

Prefab<RectTransform> CoinParticleTemplate(float size) {
    return {"CoinParticle", [size] {
                RectTransform* rect = F::Place("CoinParticle", nullptr, Centre, {0, 0}, {size, size});
                F::AddImage(rect, UiSprites::Coin(), Color::White());
                return rect;
            }};
}

// The holder stretches over `parent` and belongs to it, so the returned pointer is valid only as
// long as that object lives. Duration and rescale stay at the component's own defaults, unlike in
// the coin flights.
UIParticleJumpAnimation* AddCoinJump(Transform* parent, RectTransform* source, RectTransform* destination,
                                     int coins) {
    RectTransform* holder = F::Stretch("CoinJump", parent);
    auto* jump = holder->gameObject()->AddComponent<UIParticleJumpAnimation>();
    jump->particlePrefab = CoinParticleTemplate(96);
    jump->particleCount = coins;
    jump->source = source;
    jump->destination = destination;
    jump->vibrationsEnabled = true;
    return jump;
}

void BuildFloatingFeedback(Transform* character) {
    auto* level = Runtime::FindObjectOfType<LevelPanel>(true);
    auto* score = Runtime::FindObjectOfType<ScoreCounter>(true);
    if (!level || !score || !level->transform()->parent()) {
        Log::Warning("FloatingFeedbackScene", "no level panel with a score counter: no floating feedback");
        return;
    }
    Transform* canvas = level->transform()->parent();
    RectTransform* layer = F::Stretch("FloatingFeedback", canvas);
    // The layer is created as the last child and then moved. With the level panel at index 2 it
    // lands at 3, and the screens that were there shift up and go on covering it.
    layer->transform()->SetSiblingIndex(level->transform()->GetSiblingIndex() + 1);
    BuildMessages(layer->transform());
    if (RectTransform* icon = AddCoinIcon(*score)) BuildCoinFlights(layer->transform(), character, icon);
    AddPlayButtonRock();
}

} // namespace stilt
