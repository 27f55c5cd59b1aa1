/*
 * Grows and shrinks a stack of modules so that its count follows a length. Modules are added and
 * removed at the foot end only, so the others keep their places. Each change hands the wheels to
 * the new last module, and the length calls finish by refreshing the last flags.
 */
#include "src/character/CharacterSideManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "src/game/StageMachine.h"
#include "src/level/LevelMaker.h"

void CharacterSideManager::AddModule() {
    // Taken before the append, so it is the new module's index: with 4 in the stack the fifth is
    // centred at 4.5.
    const int n = ModuleCount();
    CharacterSideModule* module = engine::Instantiate(modulePrefab, transform());
    if (!module) {
        engine::Log::Error("CharacterSideManager", "the module template made no module");
        return;
    }
    module->transform()->SetLocalRotation(engine::Quaternion::Identity());
    module->transform()->SetLocalPosition({0, 0, static_cast<float>(n) + 0.5f});
    modules.emplace_back(module);
    module->PaintGrey(n + 1);
    ActiveWheelsInLastModuleOnly();
    if (StageMachine::CurrentStage() == GameStage::Play) module->ColorNewFade();
}

// The stack must not be empty; both calling loops test that first.
void CharacterSideManager::RemoveLastModule() {
    CharacterSideModule* module = modules.back().get();
    if (module) {
        if (StageMachine::CurrentStage() != GameStage::HomeScreen) {
            // Done here because the wheel pass after the pop reaches only modules still in the
            // stack.
            module->ActiveWheels(false);
            // It stays where it was taken off while the character rides on.
            engine::Transform* track = LevelMaker::instance ? LevelMaker::instance->transform() : nullptr;
            module->transform()->SetParent(track, true);
        } else {
            module->gameObject()->SetActive(false);
        }
        // Left behind, it is scenery: it keeps its flag but no longer meets the track for a foot.
        if (engine::BoxCollider* box = module->contact.get()) box->SetEnabled(false);
    }
    modules.pop_back();
    ActiveWheelsInLastModuleOnly();
}

void CharacterSideManager::RecomputeLastFlags() {
    const std::size_t count = modules.size();
    for (std::size_t i = 0; i < count; ++i)
        if (CharacterSideModule* module = modules[i].get()) module->SetLast(i + 1 == count);
}

void CharacterSideManager::ActiveWheelsInLastModuleOnly() {
    for (const auto& ref : modules)
        if (CharacterSideModule* module = ref.get()) module->ActiveWheels(false);
    if (CharacterSideModule* last = LastModule()) last->ActiveWheels(true);
}

void CharacterSideManager::LengthPlus(float lengthNew) {
    // With 4 modules, a length of 4 adds none and 4.5 adds a fifth.
    while (lengthNew > static_cast<float>(ModuleCount())) {
        const int before = ModuleCount();
        AddModule();
        if (ModuleCount() == before) break; // no template: do not spin
    }
    RecomputeLastFlags();
}

void CharacterSideManager::LengthMinus(float lengthNew) {
    // The empty test ends the loop for a negative length, which stays below a count of 0.
    while (!modules.empty() && lengthNew < static_cast<float>(ModuleCount()))
        RemoveLastModule();
    RecomputeLastFlags();
}

void CharacterSideManager::LengthUpdate(float lengthNew) {
    while (!modules.empty() && lengthNew < static_cast<float>(ModuleCount()))
        RemoveLastModule();
    // A fraction rounds up here: 4.5 on 6 modules shrinks to 4, then grows to 5. This call also
    // refreshes the flags after a pure shrink.
    LengthPlus(lengthNew);
}

void CharacterSideManager::PlaceFootContact(const engine::Vector3& worldFoot) {
    if (CharacterSideModule* last = LastModule()) last->PlaceContact(worldFoot);
}
