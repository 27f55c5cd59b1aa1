#include "src/scene/TrackScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "src/level/LevelLoader.h"
#include "src/level/LevelMaker.h"
#include "src/level/LevelSet.h"
#include "src/scene/TrackTemplates.h"

namespace stilt {

LevelMaker* BuildTrack(engine::Transform* character) {
    if (LevelSet::Current().levels.empty()) {
        std::string error;
        if (!LevelLoader::Install({}, error)) {
            engine::Log::Error("LevelMaker", "no track: " + error);
            return nullptr;
        }
    }
    const LevelSet& set = LevelSet::Current();
    auto* maker = engine::GameObject::Create("LevelMaker")->AddComponent<LevelMaker>();
    maker->levelModule = LevelModuleTemplate();
    maker->levelModuleFinish = FinishModuleTemplate(set.finish);
    maker->levelDefinition = set.levels;
    maker->levelBonusDefinition = set.bonus;
    maker->stairColor = engine::Color::FromHex("#FF6FB5").value_or(engine::Color::White());
    maker->paintAfter = true;
    maker->stairColorAfter = engine::Color::FromHex("#7C4DFF").value_or(engine::Color::White());
    maker->paintAfterAnimation = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    maker->character = character;
    return maker;
}

} // namespace stilt
