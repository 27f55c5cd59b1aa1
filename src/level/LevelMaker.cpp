#include "src/level/LevelMaker.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "src/character/CharacterController.h"
#include "src/character/CharacterSideManager.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/level/LevelModule.h"
#include "src/level/LevelModuleRow.h"
#include "src/level/Stair.h"

namespace {

constexpr float LeadInZ = -LevelModule::Length;

Stair* FloorFrame(const LevelModule* module, int row) {
    LevelModuleRow* lvRow = module->Row(row);
    return lvRow ? lvRow->floorFrame.get() : nullptr;
}

} // namespace

int LevelMaker::LevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->value();
}

const LevelDefinition& LevelMaker::GetLevelDef(int id) const {
    const int n = static_cast<int>(levelDefinition.size());
    if (n == 0) throw std::out_of_range("LevelMaker: no level definitions");
    // The remainder takes the sign of id, as % does: a negative index is an error, not a wrap.
    const int index = id % n;
    if (index < 0) throw std::out_of_range("LevelMaker: level index " + std::to_string(id) + " is negative");
    return levelDefinition[static_cast<std::size_t>(index)];
}

void LevelMaker::Awake() {
    instance = this;
    const LevelDefinition& lvDef = GetLevelDef(LevelIndex());
    const LevelModuleDefinition& first = lvDef.modules.at(0);
    if (LevelModule* module =
            engine::Instantiate(levelModule, {0, 0, LeadInZ}, engine::Quaternion::Identity())) {
        module->Init(first, 0);
        leadIn = module;
    }
    DrawLevel(lvDef);
}

void LevelMaker::Start() {
    const LevelDefinition& lvDef = GetLevelDef(LevelIndex());
    if (lvDef.characterStartHeight < 0) return;
    CharacterController* controller = CharacterController::instance;
    if (!controller) return;
    const float startHeight = static_cast<float>(lvDef.characterStartHeight);
    controller->SetSideLength(startHeight);
    controller->sideLengthVisual = startHeight;
    for (const auto& side : controller->sideBase)
        if (CharacterSideManager* manager = side.get()) manager->LengthUpdate(startHeight);
}

void LevelMaker::Update() {
    DrawLevel(GetLevelDef(LevelIndex()));
}

void LevelMaker::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelMaker::DrawLevel(const LevelDefinition& lvDef) {
    const engine::Transform* runner = character.get();
    const float characterZ = runner ? runner->position().z : 0;
    const int n = static_cast<int>(lvDef.modules.size());
    const int b = static_cast<int>(levelBonusDefinition.modules.size());
    while (drawDistance > static_cast<float>(moduleCounter) * LevelModule::Length - characterZ) {
        if (moduleCounter <= n + b) BuildModule(moduleCounter, lvDef);
        ++moduleCounter;
    }
}

void LevelMaker::BuildModule(int c, const LevelDefinition& lvDef) {
    const int n = static_cast<int>(lvDef.modules.size());
    const int b = static_cast<int>(levelBonusDefinition.modules.size());
    const engine::Vector3 position{0, 0, static_cast<float>(c) * LevelModule::Length};
    const engine::Prefab<LevelModule>& prefab = c == n ? levelModuleFinish : levelModule;
    LevelModule* module = engine::Instantiate(prefab, position, engine::Quaternion::Identity());
    if (!module) return;
    if (c < n) {
        height = module->Init(lvDef.modules[static_cast<std::size_t>(c)], height);
    } else if (c == n) {
        height = module->Init(module->levelModuleDefinition, height);
    } else {
        module->isBonus = true;
        height = module->Init(levelBonusDefinition.modules[static_cast<std::size_t>(c - n - 1)], height);
        if (c == n + b)
            if (engine::GameObject* end = module->bonusFinalObject.get()) end->SetActive(true);
    }
    module->transform()->SetParent(transform(), true);
    Stair* first = FloorFrame(module, 0);
    if (LevelModule* last = levelModuleLast.get()) {
        if (Stair* lastFrame = FloorFrame(last, LevelModule::RowsPerModule - 1)) lastFrame->stairNext = first;
    } else {
        stairFirst = first;
    }
    levelModuleLast = module;
}
