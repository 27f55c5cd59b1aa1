/*
 * Drives the bar from one of two sources. Each level start empties the bar and chooses the source:
 * with a positive requirement the bar waits for progress events and glides to total divided by
 * requirement, and otherwise, if followRunDistance is set, Update redraws the run distance every
 * frame.
 */
#include "src/ui/panels/LevelProgressBar.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "src/character/CharacterController.h"
#include "src/core/events/LevelProgressAdded.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/level/LevelMaker.h"
#include "src/level/LevelModule.h"

void LevelProgressBar::Awake() {
    ProgressBar::Awake();
    LevelStarted::AddListener<&LevelProgressBar::OnLevelStarted>(this);
    LevelProgressAdded::AddListener<&LevelProgressBar::OnLevelProgressAdded>(this);
    subscribed = true;
}

void LevelProgressBar::OnDestroy() {
    if (subscribed) {
        LevelStarted::RemoveListener<&LevelProgressBar::OnLevelStarted>(this);
        LevelProgressAdded::RemoveListener<&LevelProgressBar::OnLevelProgressAdded>(this);
        subscribed = false;
    }
    ProgressBar::OnDestroy();
}

void LevelProgressBar::OnLevelStarted(const LevelStarted& e) {
    requiredProgress = static_cast<float>(e.RequiredProgress);
    following = followRunDistance && e.RequiredProgress <= 0;
    Initialize(0);
}

void LevelProgressBar::OnLevelProgressAdded(const LevelProgressAdded& e) {
    // Progress events take over for the rest of the level; with following still set, the next
    // Update would overwrite the glide.
    following = false;
    Set(static_cast<float>(e.TotalProgress) / requiredProgress);
}

void LevelProgressBar::Update() {
    if (following) Initialize(RunDistanceShare());
}

float LevelProgressBar::RunDistanceShare() {
    const CharacterController* character = CharacterController::instance;
    const LevelMaker* maker = LevelMaker::instance;
    if (!character || !maker || maker->levelDefinition.empty()) return 0;
    const int index = GameState::Default().Get<LevelIndexSavable>()->value();
    if (index < 0) return 0;
    // The track is measured from z = 0, so a character at a quarter of the total module length
    // gives 0.25.
    const float finishZ = static_cast<float>(maker->GetLevelDef(index).modules.size()) * LevelModule::Length;
    // A level without modules has no distance to cover and counts as fully covered, which also
    // avoids dividing by zero.
    if (finishZ <= 0) return 1;
    return engine::Mathf::Clamp01(character->transform()->position().z / finishZ);
}
