/*
 * Creates the level builder and hands it its module templates, level set, stair colours and
 * character before returning it to the caller.
 */
#include "src/scene/TrackScene.h"

#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "src/level/LevelMaker.h"
#include "src/level/LevelSet.h"
#include "src/scene/TrackTemplates.h"

namespace stilt {

LevelMaker* BuildTrack(engine::Transform* character) {
    auto* maker = engine::GameObject::Create("LevelMaker")->AddComponent<LevelMaker>();
    maker->levelModule = LevelModuleTemplate();
    maker->levelModuleFinish = FinishModuleTemplate();
    maker->levels = LevelSet::Shared();
    // FromHex gives no value for a text it cannot parse; white then stands in, here and for
    // stairColorAfter.
    maker->stairColor = engine::Color::FromHex("#FF6FB5").value_or(engine::Color::White());
    maker->paintAfter = true;
    maker->stairColorAfter = engine::Color::FromHex("#7C4DFF").value_or(engine::Color::White());
    maker->paintAfterAnimation = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    maker->character = character;
    return maker;
}

} // namespace stilt
