#include "src/character/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "src/character/CharacterSideManager.h"
#include "src/character/CharacterSideModule.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/level/Coin.h"
#include "src/level/LevelMaker.h"
#include "src/level/LevelModuleRow.h"
#include "src/level/Stair.h"

namespace {

using Stage = GameStage;
using Feedback = FeedbackEventData::FeedbackEventType;

// 8 less 200 float steps of 0.04 leaves a few millionths: that residue is no boost.
constexpr float BoostResidue = 1e-4f;
// Used for the top's height when the sides cannot reach over the split.
constexpr float FlatHeightSquared = 0.01f;
constexpr float FeetHeightAfterBonus = 0.2f;

// The row `back` rows before `fault` on the chain that begins at `first`; nullptr when the chain
// holds fewer rows before it, or does not hold it.
Stair* RowBefore(Stair* first, const Stair* fault, int back) {
    int faultIndex = 0;
    Stair* row = first;
    for (; row && row != fault; row = row->stairNext.get())
        ++faultIndex;
    if (!row || faultIndex < back) return nullptr;
    row = first;
    for (int i = 0; i < faultIndex - back; ++i)
        row = row->stairNext.get();
    return row;
}

} // namespace

void CharacterController::Awake() {
    instance = this;
    engine::Time::maximumDeltaTime = std::min(engine::Time::maximumDeltaTime, MaxFrameSeconds);
    BecomeCurrent();
    StageMachine::AddListener<&CharacterController::OnStageTransition, &CharacterController::OnModelShown>(
        this);
}

void CharacterController::OnDestroy() {
    StageMachine::RemoveListener(this);
    ResignCurrent();
    if (instance == this) instance = nullptr;
}

void CharacterController::Start() {
    SetStairCurrent(LevelMaker::instance ? LevelMaker::instance->stairFirst.get() : nullptr);
    UpdateSplit(splitSize, 0);
    for (const auto& side : sideBase)
        if (CharacterSideManager* manager = side.get()) manager->LengthUpdate(sideLength);
    sideLengthVisual = sideLength;
    startPosition = transform()->position();
    stairStart = stairCurrent;
    startLength = sideLength;
}

void CharacterController::Update() {
    Stage stage = StageMachine::CurrentStage();
    if (stage != Stage::Play && stage != Stage::Bonus) {
        UpdateSplit(splitSize, splitSizeDelta);
        return;
    }
    if (sideLength <= 0) {
        sideLength = 0;
        if (StageMachine* stages = StageMachine::Current()) {
            if (stage == Stage::Play) {
                stages->Defeat();
            } else {
                feetHeight = FeetHeightAfterBonus;
                if (engine::Transform* boardTransform = board.get())
                    boardTransform->gameObject()->SetActive(false);
                stages->Victory();
            }
        }
    }
    UpdateStairs();

    // The stage is read again: a defeat or victory of this frame already moves at the other pace.
    currentSpeed = StageMachine::CurrentStage() == Stage::Play ? speed + speedBoost : speedBonus;
    engine::Vector3 position = transform()->position();
    position.z += currentSpeed * engine::Time::deltaTime;
    transform()->SetPosition(position);

    Steer();
}

// One world unit of split per 100 pixels of horizontal drag, relative to the split committed at
// the end of the previous drag.
void CharacterController::Steer() {
    if (engine::Input::GetPointerDown()) mouseAnchor = engine::Input::PointerPosition();
    if (engine::Input::GetPointer())
        splitSizeDelta = (engine::Input::PointerPosition().x - mouseAnchor.x) * DragScale;
    UpdateSplit(splitSize, splitSizeDelta);
    if (engine::Input::GetPointerUp()) {
        splitSize = UpdateSplit(splitSize, splitSizeDelta);
        splitSizeDelta = 0;
    }
}

float CharacterController::UpdateSplit(float committedSplit, float dragDelta) {
    float s = engine::Mathf::Clamp(committedSplit + dragDelta, SplitMin, SplitMax);
    // A short character cannot spread its feet wider than its sides are long.
    float split = engine::Mathf::Min(s, sideLength);
    PlaceFeet(split);
    UpdateTop(split);
    splitApplied = split;
    return split;
}

void CharacterController::PlaceFeet(float split) {
    if (engine::Transform* left = feet[0].get()) left->SetLocalPosition({-split, feetHeight, 0});
    if (engine::Transform* right = feet[1].get()) right->SetLocalPosition({split, feetHeight, 0});
}

void CharacterController::UpdateTop(float split) {
    float squared = sideLengthVisual * sideLengthVisual - split * split;
    float h = std::sqrt(squared > 0 ? squared : FlatHeightSquared);
    if (engine::Transform* body = top.get()) body->SetLocalPosition({0, feetHeight + h, 0});
    for (std::size_t i = 0; i < sideBase.size(); ++i) {
        CharacterSideManager* side = sideBase[i].get();
        if (!side) continue;
        engine::Transform* foot = feet[i].get();
        if (foot) side->transform()->LookAt(foot->position(), engine::Vector3::Up());
        // Modules beyond the current length come off every frame.
        side->LengthMinus(sideLength);
        if (foot) side->PlaceFootContact(foot->position());
    }
}

void CharacterController::UpdateStairs() {
    engine::Transform* self = transform();
    for (Stair* current = stairCurrent.get(); current; current = stairCurrent.get()) {
        if (!(self->position().z > current->transform()->position().z + StepThreshold)) break;
        Stair* next = current->stairNext.get();
        // The chain ends after the last bonus row; the run is over by then.
        if (!next) break;
        SetStairCurrent(next);
        float stairY = next->transform()->position().y;
        float rise = stairY - self->position().y;
        if (rise > StepThreshold) {
            SetSideLength(sideLength - std::trunc(rise));
            // The drawn height drops at once.
            sideLengthVisual = sideLength;
            if (StageMachine::CurrentStage() == Stage::Bonus) {
                ++Coin::scoreMultiplier;
            } else if (sideLength <= 0) {
                FeedbackEventManager::Play(Feedback::FailWall);
            }
        }
        engine::Vector3 position = self->position();
        position.y = stairY;
        self->SetPosition(position);
    }
}

void CharacterController::SetSideLength(float value) {
    if (stairCurrent != stairLastFeedback) {
        if (value > sideLength) {
            FeedbackEventManager::Play(Feedback::ModuleAdded);
        } else {
            FeedbackEventManager::Play(StageMachine::CurrentStage() == Stage::Play ? Feedback::ModuleLost
                                                                                   : Feedback::BonusStair);
            sideLengthVisual = sideLength;
        }
        stairLastFeedback = stairCurrent;
    }
    // The length before the change: with the trimming of every frame this keeps each stack at the
    // whole part of the side length (4 -> 4.5 adds nothing, 4.5 -> 5 adds the fifth module).
    if (value > sideLength)
        for (const auto& side : sideBase)
            if (CharacterSideManager* manager = side.get()) manager->LengthPlus(sideLength);
    sideLength = value;
}

void CharacterController::SetStartLength(float length) {
    sideLength = length;
    sideLengthVisual = length;
    startLength = length;
    if (!HasStarted()) return;
    for (const auto& side : sideBase)
        if (CharacterSideManager* manager = side.get()) manager->LengthUpdate(length);
}

void CharacterController::Revive(Stair* row) {
    engine::Vector3 position = startPosition;
    if (row) {
        const engine::Vector3 marker = row->transform()->position();
        position = transform()->position();
        position.y = marker.y;
        position.z = marker.z;
    }
    transform()->SetPosition(position);
    // Set directly: standing on the row again repaints nothing.
    stairCurrent = row ? row : stairStart.get();
    // The rows ahead give their feedback afresh.
    stairLastFeedback = nullptr;
    sideLength = startLength;
    sideLengthVisual = startLength;
    for (const auto& side : sideBase)
        if (CharacterSideManager* manager = side.get()) manager->LengthUpdate(startLength);
    speedBoost = 0;
    splitSizeDelta = 0;
    UpdateSplit(splitSize, 0);
    PlayOnModel("Skate");
}

bool CharacterController::IsFoot(const engine::Collider& other) const {
    const CharacterSideModule* module = other.gameObject()->GetComponent<CharacterSideModule>();
    return module && module->isLast;
}

void CharacterController::LiftTo(float y) {
    engine::Vector3 position = transform()->position();
    position.y = y;
    transform()->SetPosition(position);
}

void CharacterController::PlayOnModel(const char* state) {
    if (engine::Animator* animator = characterAnimator.get()) animator->Play(state);
}

void CharacterController::OnStageTransition(StageTransition transition) {
    switch (transition) {
    case StageTransition::LevelStart:
        SetTrailActive(true);
        if (engine::Animator* animator = characterAnimator.get()) animator->SetBool("SkateBoarding", true);
        break;
    case StageTransition::Defeat:
    case StageTransition::Victory:
        SetTrailActive(false);
        PlayOnModel(transition == StageTransition::Defeat ? "Fall" : "Jump");
        Wind(false);
        break;
    case StageTransition::Revive: {
        const StageMachine* stages = StageMachine::Current();
        Stair* first = LevelMaker::instance ? LevelMaker::instance->stairFirst.get() : nullptr;
        // At least one row back: the row of the loss holds what ended the run.
        const int back = std::max(1, stages ? stages->reviveRunUpRows : 1);
        Revive(RowBefore(first, StairCurrent(), back));
        break;
    }
    case StageTransition::GraceEnd:
        SetTrailActive(true);
        break;
    case StageTransition::BonusStage:
        break;
    }
}

Stair* CharacterController::StairCurrent() const {
    return stairCurrent.get();
}

void CharacterController::SetStairCurrent(Stair* value) {
    stairCurrent = value;
    LevelMaker* maker = LevelMaker::instance;
    if (!value || !maker || !maker->paintAfter || !value->isUp) return;
    LevelModuleRow* row = value->levelModuleRow.get();
    if (!row) return;
    if (StageMachine::CurrentStage() == Stage::Play)
        row->SetColorAnimate(maker->stairColorAfter);
    else
        row->BonusColorAnimate();
}

void CharacterController::FixedUpdate() {
    engine::ParticleEffect* wind = particleWind.get();
    const Stage stage = StageMachine::CurrentStage();
    if (speedBoost > BoostResidue) {
        speedBoost -= BoostDecayPerStep;
        if (wind && !wind->IsPlaying()) Wind(true);
    } else {
        speedBoost = 0;
        if (stage == Stage::Play && wind && wind->IsPlaying()) Wind(false);
    }
    // Wind always shows on the bonus staircase.
    if (stage == Stage::Bonus && wind && !wind->IsPlaying()) Wind(true);

    // Both tests in turn: an addition that overshoots is taken back in the same step.
    if (sideLengthVisual < sideLength) sideLengthVisual += VisualStepPerStep;
    if (sideLengthVisual > sideLength) sideLengthVisual -= VisualStepPerStep;
}

void CharacterController::Wind(bool on) {
    engine::ParticleEffect* wind = particleWind.get();
    if (!wind) return;
    if (on) {
        wind->gameObject()->SetActive(true);
        wind->Play();
    } else {
        wind->Stop();
        wind->gameObject()->SetActive(false);
    }
}

void CharacterController::SetTrailActive(bool active) {
    for (const auto& trail : particleTrail)
        if (engine::GameObject* object = trail.get()) object->SetActive(active);
}
