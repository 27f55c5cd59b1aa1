#include "app/autoplay/AutoPlayer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/IPointerClickHandler.h"
#include "src/character/CharacterController.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/LevelSummaryFinished.h"
#include "src/core/events/ReviveDeclined.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/game/GameManager.h"
#include "src/level/LevelModule.h"
#include "src/level/LevelModuleRow.h"
#include "src/level/LevelRowContent.h"
#include "src/level/Stair.h"
#include "src/level/TrackLayout.h"
#include "src/ui/panels/Panel.h"

namespace {

using Stage = GameStage;

// What the player knows of the track beyond its layout, as a person knows it from looking: how
// far a foot may come to an element before it touches.
constexpr float KeepClear = 0.9f;   // centre distance below which a foot touches a tile element
constexpr float ReachInside = 0.4f; // centre distance at which a foot surely takes a pickup or coin
constexpr float Touch = 0.8f;       // centre distance below which a foot may graze a pickup
// The top must stay this far under the gate height: the bar hits from 0.15 above it, and the
// upper side modules reach a little higher than the top itself.
constexpr float BarClearance = -0.1f;
constexpr float Step = 0.1f;
constexpr float NearStepDistance = 16;
constexpr int MaxRowsSeen = 16;

// What one row asks of the feet.
struct RowNeeds {
    unsigned holeLanes = 0;
    unsigned obstacleLanes = 0; // obstacles and saws: each foot in one loses half a module
    int gateHeight = 0;
    int pickupLane = -1;
    float coinX = -1;
};

RowNeeds ReadRowUncached(const Stair& stair) {
    RowNeeds needs;
    const LevelModuleRow* row = stair.levelModuleRow.get();
    const LevelModule* module = row ? row->GetComponentInParent<LevelModule>() : nullptr;
    if (!module) return needs;
    const LevelRowContent content =
        LevelRowContent::Decode(module->levelModuleDefinition, module->RowIndex(row));
    const unsigned laneBits = (1u << module->rowCount) - 1u;
    needs.holeLanes = content.holeLanes & laneBits;
    if (content.obstacleLane != LevelRowContent::NoLane) needs.obstacleLanes |= 1u << content.obstacleLane;
    if (content.saws.value_or(false)) needs.obstacleLanes |= 1u << TrackLayout::SawLane;
    if (content.gateHeight.value_or(0) > 0) needs.gateHeight = *content.gateHeight;
    needs.pickupLane = content.pickupLane;
    if (content.HasCoins()) needs.coinX = std::abs(TrackLayout::CoinX(content.coin));
    return needs;
}

// Rows do not change once built, so what a row asks is read once and kept, direct-mapped by the
// row's instance id: the rows in sight never collide in a table this size.
RowNeeds ReadRow(const Stair& stair) {
    struct Cached {
        std::uint64_t id = 0;
        RowNeeds needs;
    };
    static Cached cache[256];
    const std::uint64_t id = stair.GetInstanceID();
    Cached& slot = cache[id % std::size(cache)];
    if (slot.id != id) slot = {id, ReadRowUncached(stair)};
    return slot.needs;
}

bool AsksAnything(const RowNeeds& needs) {
    return needs.holeLanes || needs.obstacleLanes || needs.gateHeight > 0 || needs.pickupLane >= 0 ||
           needs.coinX >= 0;
}

bool InLane(float split, int lane) {
    return std::abs(split - TrackLayout::LaneX(lane)) < KeepClear;
}
bool SurelyIn(float split, float x) {
    return std::abs(split - x) < ReachInside;
}

float TopHeight(float length, float split) {
    float difference = length * length - split * split;
    return difference > 0 ? std::sqrt(difference) : 0.1f;
}

// The longest side that still passes under a gate of this height at the widest split.
float LongestUnder(int gateHeight) {
    float height = static_cast<float>(gateHeight) + BarClearance;
    return std::sqrt(height * height + CharacterController::SplitMax * CharacterController::SplitMax);
}

// How badly a split breaks what the row asks: 0 when it is safe. A hole always ends the run, an
// obstacle costs a module when the length must be kept, a gate less the nearer the top comes to
// passing under it.
float Violation(const RowNeeds& needs, float split, float length, bool obstaclesWelcome) {
    float violation = 0;
    for (unsigned lanes = needs.holeLanes; lanes; lanes &= lanes - 1)
        if (InLane(split, std::countr_zero(lanes))) violation += 10;
    if (!obstaclesWelcome)
        for (unsigned lanes = needs.obstacleLanes; lanes; lanes &= lanes - 1)
            if (InLane(split, std::countr_zero(lanes))) violation += 5;
    if (needs.gateHeight > 0)
        violation +=
            std::max(0.0f, TopHeight(length, split) - (static_cast<float>(needs.gateHeight) + BarClearance));
    return violation;
}

// The length plan over the track ahead: how long the sides may be for the next gate, and how
// long they must be to pay for the steps before the next chance to grow.
struct LengthPlan {
    float longest = 1e9f;
    float shortest = 0;
};

LengthPlan PlanAhead(const CharacterController& character, float distance) {
    LengthPlan plan;
    float z = character.transform()->position().z;
    float y = character.transform()->position().y;
    float cost = 0;
    for (const Stair* stair = character.StairCurrent(); stair; stair = stair->stairNext.get()) {
        engine::Vector3 at = stair->transform()->position();
        if (at.z - z > distance) break;
        float rise = at.y - y;
        y = at.y;
        if (rise > CharacterController::StepThreshold) {
            cost += std::floor(rise);
            // Only the steps close ahead must be paid from what the sides hold now; later ones
            // can be paid from pickups still to come.
            if (at.z - z < NearStepDistance) plan.shortest = std::max(plan.shortest, cost + 1.0f);
        }
        RowNeeds needs = ReadRow(*stair);
        if (needs.gateHeight > 0)
            plan.longest = std::min(plan.longest, LongestUnder(needs.gateHeight) + cost);
    }
    return plan;
}

// The rows from the one under the feet to `ahead` units further on.
template <class Visit> void RowsAhead(const CharacterController& character, float ahead, Visit&& visit) {
    float z = character.transform()->position().z;
    for (const Stair* stair = character.StairCurrent(); stair; stair = stair->stairNext.get()) {
        float end = stair->transform()->position().z + CharacterController::StepThreshold;
        float start = end - 2.0f;
        if (start > z + ahead) break;
        if (end >= z - 0.3f) visit(*stair, start - z);
    }
}

} // namespace

float AutoPlayer::ChooseSplit(const CharacterController& character, float currentSplit) {
    // Lengths as the top will be drawn: the longer of the two keeps the top below a bar either way.
    float length = std::max(character.SideLength(), character.sideLengthVisual);
    float maxSplit = std::min(CharacterController::SplitMax, std::max(character.SideLength(), 0.0f));
    float speed = std::max(character.CurrentSpeed(), character.speed);
    LengthPlan plan = PlanAhead(character, 40);
    // A gate ahead that the sides are too long for comes first: shrink on obstacles. Otherwise
    // grow when the steps close ahead need it, and only as far as the gates ahead allow.
    bool tooLong = character.SideLength() > plan.longest;
    bool roomToGrow = character.SideLength() + 1 <= plan.longest;
    bool tooShort = !tooLong && roomToGrow && character.SideLength() < plan.shortest + 0.5f;
    // Must hold over the rows the feet are on or reach within a few frames; the rest is wishes.
    float mustAhead = 0.6f + speed * 0.08f;
    // The rows are read once; the candidates only weigh them.
    struct SeenRow {
        RowNeeds needs;
        float distance;
    };
    SeenRow rows[MaxRowsSeen];
    int rowCount = 0;
    // Plain rows ask nothing of any split: only the others are weighed.
    RowsAhead(character, mustAhead + speed * 0.5f, [&](const Stair& stair, float distance) {
        RowNeeds needs = ReadRow(stair);
        if (rowCount < MaxRowsSeen && AsksAnything(needs)) rows[rowCount++] = {needs, distance};
    });
    float bestViolation = 1e9f;
    float bestScore = -1e9f;
    float best = currentSplit;
    for (float s = CharacterController::SplitMin; s <= maxSplit + 1e-4f; s += Step) {
        float violation = 0;
        float score = -0.5f * std::abs(s - currentSplit);
        for (int r = 0; r < rowCount; ++r) {
            const RowNeeds& needs = rows[r].needs;
            bool near = rows[r].distance <= mustAhead;
            float broken = Violation(needs, s, length, tooLong);
            if (near)
                violation += broken;
            else if (broken > 0)
                score -= 3.0f;
            float weight = near ? 1.0f : 0.5f;
            // A pickup that is wanted must surely be taken; one that is not must not even be grazed.
            if (needs.pickupLane >= 0) {
                float away = std::abs(s - TrackLayout::LaneX(needs.pickupLane));
                if (tooShort || roomToGrow) {
                    if (away < ReachInside) score += weight * (tooShort ? 12.0f : 4.0f);
                } else if (away < Touch) {
                    score -= weight * 8.0f;
                }
            }
            if (tooLong)
                for (unsigned lanes = needs.obstacleLanes; lanes; lanes &= lanes - 1)
                    if (SurelyIn(s, TrackLayout::LaneX(std::countr_zero(lanes)))) score += weight * 8.0f;
            if (needs.coinX >= 0 && SurelyIn(s, needs.coinX)) score += weight * 2.0f;
        }
        // Safety first; among equally safe splits, the best reward for the least movement.
        if (violation < bestViolation - 1e-4f ||
            (std::abs(violation - bestViolation) <= 1e-4f && score > bestScore)) {
            bestViolation = violation;
            bestScore = score;
            best = s;
        }
    }
    return best;
}

bool AutoPlayer::FindWaterAhead(const CharacterController& character, float& split) {
    // Near enough that the feet get there before the water has passed under them.
    constexpr float Sight = 4;
    bool found = false;
    RowsAhead(character, Sight, [&](const Stair& stair, float) {
        const unsigned holes = ReadRow(stair).holeLanes;
        if (found || !holes) return;
        split = std::clamp(TrackLayout::LaneX(std::countr_zero(holes)), CharacterController::SplitMin,
                           CharacterController::SplitMax);
        found = true;
    });
    return found;
}

AutoPlayer::AutoPlayer() {
    LevelStarted::AddListener<&AutoPlayer::OnLevelStarted>(this);
    LevelFinished::AddListener<&AutoPlayer::OnLevelFinished>(this);
}

AutoPlayer::~AutoPlayer() {
    LevelStarted::RemoveListener<&AutoPlayer::OnLevelStarted>(this);
    LevelFinished::RemoveListener<&AutoPlayer::OnLevelFinished>(this);
}

void AutoPlayer::Input() {
    GameManager* manager = GameManager::instance;
    CharacterController* character = CharacterController::instance;
    if (!manager || !manager->HasStarted() || !character || !character->HasStarted()) return;
    const Stage stage = manager->gameStage;
    if (carelessDrawPending) DrawCarelessness();
    if (!startThroughScreens) {
        if (!requested && stage == Stage::HomeScreen) StartLevel();
    } else {
        if (!navigator.IsBound()) navigator.Bind();
        navigator.Update(engine::Time::unscaledTimeAsDouble);
    }
    if (stage == Stage::Play || stage == Stage::Bonus) {
        Steer(*character);
        return;
    }
    if (stage == Stage::Summary) {
        ReleasePointer();
        if (continueAfterEnd && finishedAt >= 0 &&
            engine::Time::unscaledTimeAsDouble - finishedAt >= endScreenSeconds &&
            !SceneHasEndScreenFor(finishedResult))
            StandInForEndScreens();
    }
}

void AutoPlayer::StartLevel() {
    requested = true;
    LevelStartRequested::Raise(GameState::Default().Get<LevelIndexSavable>()->value());
}

void AutoPlayer::Steer(CharacterController& character) {
    if (!pressing) {
        // Press in the lower middle of the screen, away from the top bar, and hold for the run.
        anchor = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f};
        engine::Input::FeedPointerPress(anchor);
        pressing = true;
        framesToReplan = 0;
        return;
    }
    // No person re-aims every frame: the aim is weighed afresh every third frame (20 times a
    // second) and held in between, which is most of what the player costs a headless run.
    if (--framesToReplan <= 0) {
        if (!careless || !FindWaterAhead(character, target))
            target = ChooseSplit(character, character.Split());
        framesToReplan = ReplanFrames;
    }
    float x = anchor.x + (target - character.SplitSize()) / CharacterController::DragScale;
    engine::Input::FeedPointerMove({x, anchor.y});
}

void AutoPlayer::ReleasePointer() {
    if (!pressing) return;
    engine::Input::FeedPointerRelease(anchor);
    pressing = false;
}

// A scene with the screen that ends this result is left to that screen (and to the player's
// table), however long its buttons take to come in.
bool AutoPlayer::SceneHasEndScreenFor(LevelResult result) {
    const char* screen = result == LevelResult::Completed ? "LevelSummaryPanel" : "RevivePanel";
    for (const Panel* panel : Panel::All())
        if (panel->gameObject()->name == screen) return true;
    return false;
}

// What the end screens will do once a person has looked at them: the summary advances the level
// after a win and goes on; after a loss the revive is declined.
void AutoPlayer::StandInForEndScreens() {
    const LevelResult result = finishedResult;
    finishedAt = -1;
    if (result == LevelResult::Completed) {
        auto index = GameState::Default().Get<LevelIndexSavable>();
        index->SetValue(index->value() + 1);
        LevelSummaryFinished::Raise();
    } else {
        ReviveDeclined::Raise();
    }
}

// The draw waits for the player's next frame: a game that has the player without playing it (a
// script's run) must not draw from the shared generator.
void AutoPlayer::OnLevelStarted(const LevelStarted&) {
    carelessDrawPending = true;
}

void AutoPlayer::DrawCarelessness() {
    carelessDrawPending = false;
    // Only a player going through the screens meets the revive offer; the level tool must win.
    careless = startThroughScreens && continueAfterEnd &&
               GameState::Default().Get<LevelIndexSavable>()->value() >= CarelessFromLevelIndex &&
               engine::Random::Range(0, CarelessOneIn) == 0;
}

void AutoPlayer::OnLevelFinished(const LevelFinished& e) {
    careless = false;
    // A level left with the back key reloads the scene itself.
    if (e.LevelResult == LevelResult::Exited) return;
    finishedAt = engine::Time::unscaledTimeAsDouble;
    finishedResult = e.LevelResult;
}

void AutoPlayer::SceneUnloaded() {
    requested = false;
    framesToReplan = 0;
    pressing = false;
    careless = false;
    carelessDrawPending = false;
    finishedAt = -1;
    navigator.Unbind();
}
