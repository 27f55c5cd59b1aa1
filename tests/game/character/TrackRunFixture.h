#pragma once
// The character on a track the builder lays out from a level of the test's own, with a flat
// finish and one flat bonus module after it.
#include <doctest/doctest.h>

#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/AnimationCurve.h"
#include "src/character/CharacterSideModule.h"
#include "src/core/events/LevelStartRequested.h"
#include "src/level/LevelDefinition.h"
#include "src/level/LevelMaker.h"
#include "src/level/LevelModule.h"
#include "src/level/LevelSet.h"
#include "src/scene/TrackTemplates.h"
#include "tests/game/character/CharacterFixture.h"

namespace testing {

struct TrackRunFixture : CharacterFixture {
    LevelMaker* maker = nullptr;

    void LoadTrack(LevelDefinition level, bool paintAfter = false) {
        Load([this, level, paintAfter](CharacterController& runner) {
            engine::GameObject* object = engine::GameObject::Create("LevelMaker");
            maker = object->AddComponent<LevelMaker>();
            maker->levelModule = stilt::LevelModuleTemplate();
            maker->levelModuleFinish = stilt::FinishModuleTemplate();
            LevelSet set;
            set.levels = {level};
            set.bonus.modules = {LevelModuleDefinition{}};
            maker->levels = std::make_shared<const LevelSet>(std::move(set));
            maker->character = runner.transform();
            maker->paintAfter = paintAfter;
            maker->stairColorAfter = engine::Color::Red();
            maker->paintAfterAnimation = engine::AnimationCurve::Linear(0, 0, 1, 1);
        });
    }

    // Starts the run and holds a drag that spreads the feet to `split`.
    void Run(float split) {
        LevelStartRequested::Raise(0);
        engine::Input::Reset(); // a drag held over from an earlier scene is not this one's
        engine::Input::FeedPointerPress({500, 500});
        Frames(1);
        engine::Input::FeedPointerMove({500 + (split - 1) / CharacterController::DragScale, 500});
        Frames(1);
        REQUIRE(character->Split() == doctest::Approx(split));
    }

    // Frames of `frameSeconds` each (a slow device's, with a big one) until the character is at z.
    void RunTo(float z, double frameSeconds = 1.0 / 60.0) {
        for (int guard = 0; guard < 2000 && Position().z < z && manager->gameStage == Stage::Play; ++guard)
            Frames(1, frameSeconds);
    }

    int ShedModules() const {
        std::vector<CharacterSideModule*> found;
        maker->gameObject()->GetComponentsInChildren(found, true);
        return static_cast<int>(found.size());
    }
};

inline LevelDefinition Level(int startHeight, std::vector<LevelModuleDefinition> modules) {
    LevelDefinition level;
    level.characterStartHeight = startHeight;
    level.modules = std::move(modules);
    return level;
}

} // namespace testing
