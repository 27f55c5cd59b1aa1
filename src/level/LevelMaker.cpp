/*
 * Chooses a level definition on waking and lays its modules along z, adding more each frame as the
 * character advances. moduleCounter is both the next index and the edge of the built track, and
 * height carries each module's end into the next, so modules must be built in index order. The
 * level pointer refers into the shared set held by levels; while it is null, nothing is drawn.
 */
#include "src/level/LevelMaker.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/game/LevelManager.h"
#include "src/level/LevelModuleRow.h"
#include "src/level/Stair.h"
#include "src/level/TrackRunner.h"

namespace {

constexpr float LeadInZ = -LevelModule::Length;

// Null when either the row or its frame is missing, so the callers can link without checking rows
// themselves.
Stair* FloorFrame(const LevelModule* module, int row) {
    LevelModuleRow* lvRow = module->Row(row);
    return lvRow ? lvRow->floorFrame.get() : nullptr;
}

} // namespace

// A save edited by hand or written by an older build may hold a negative index: that player
// is on the first level, and the save says so from now on.
int LevelMaker::SavedLevelIndex() {
    auto saved = GameState::Default().Get<LevelIndexSavable>();
    const int index = saved->value();
    if (index >= 0) return index;
    engine::Log::Warning("LevelMaker", "the saved level index " + std::to_string(index) +
                                           " is negative: playing the first level");
    saved->SetValue(0);
    return 0;
}

const LevelDefinition& LevelMaker::GetLevelDef(int id) const {
    // A missing set counts as zero levels; the throw below also keeps the remainder from dividing
    // by zero.
    const int n = levels ? static_cast<int>(levels->levels.size()) : 0;
    if (n == 0) throw std::out_of_range("LevelMaker: no level definitions");
    // The remainder takes the sign of id, as % does: a negative index is an error, not a wrap.
    const int index = id % n;
    if (index < 0) throw std::out_of_range("LevelMaker: level index " + std::to_string(id) + " is negative");
    return levels->levels[static_cast<std::size_t>(index)];
}

// Reads levels without a null check, so it may be called only after Awake has found a set with
// levels in it.
const LevelDefinition& LevelMaker::DefinitionFor(int levelIndex) const {
    if (LevelManager* progression = LevelManager::Instance()) {
        const int chosen = progression->DefinitionIndexFor(levelIndex);
        const int count = static_cast<int>(levels->levels.size());
        // A negative choice falls through to the repeating list without a word; one past the end
        // does so with a warning.
        if (chosen >= 0 && chosen < count) return levels->levels[static_cast<std::size_t>(chosen)];
        if (chosen >= count)
            engine::Log::Warning("LevelMaker", "the level progression chose definition " +
                                                   std::to_string(chosen) + " of " + std::to_string(count) +
                                                   ": the list repeats instead");
    }
    return GetLevelDef(levelIndex);
}

void LevelMaker::Awake() {
    instance = this;
    if (!levels || levels->levels.empty()) {
        engine::Log::Error("LevelMaker", "no level set is installed: no track is built");
        SetEnabled(false);
        return;
    }
    // Points at an element of the set, so levels must keep holding that same set as long as the
    // track is being built.
    level = &DefinitionFor(SavedLevelIndex());
    BuildLeadIn();
    DrawLevel();
    // Before anything starts, so the runner starts at this length and nothing plays for it.
    if (level->characterStartHeight >= 0)
        if (TrackRunner* runner = TrackRunner::Current())
            runner->SetStartLength(static_cast<float>(level->characterStartHeight));
}

void LevelMaker::Update() {
    DrawLevel();
}

void LevelMaker::OnDestroy() {
    // Another builder may have registered itself since, and its entry must survive this one's end.
    if (instance == this) instance = nullptr;
}

void LevelMaker::BuildLeadIn() {
    // A copy, because the set is const and shared and the labels are removed. at() throws on an
    // empty module list; LevelLoader refuses such levels.
    LevelModuleDefinition unlabelled = level->modules.at(0);
    unlabelled.labelModule.clear();
    unlabelled.labelSequence.clear();
    if (LevelModule* module =
            engine::Instantiate(levelModule, {0, 0, LeadInZ}, engine::Quaternion::Identity())) {
        // The returned height is dropped and moduleCounter stays at 0, so the lead-in does not
        // shift the real track.
        module->Init(unlabelled, 0);
        leadIn = module;
    }
}

void LevelMaker::DrawLevel() {
    if (!level) return;
    const engine::Transform* runner = character.get();
    const float characterZ = runner ? runner->position().z : 0;
    // The level's modules, the finish module, then the bonus modules.
    const int lastModule =
        static_cast<int>(level->modules.size()) + static_cast<int>(levels->bonus.modules.size());
    // With the character at z 0, distance 100 and length 8, module 12 at 96 is built and module 13
    // at 104 waits.
    while (drawDistance > static_cast<float>(moduleCounter) * LevelModule::Length - characterZ) {
        if (moduleCounter <= lastModule) BuildModule(moduleCounter);
        // Counts on even past the last module; otherwise the loop would never end there.
        ++moduleCounter;
    }
}

void LevelMaker::BuildModule(int moduleIndex) {
    const int levelModules = static_cast<int>(level->modules.size());
    const int bonusModules = static_cast<int>(levels->bonus.modules.size());
    const bool finish = moduleIndex == levelModules;
    const engine::Vector3 position{0, 0, static_cast<float>(moduleIndex) * LevelModule::Length};
    LevelModule* module = engine::Instantiate(finish ? levelModuleFinish : levelModule, position,
                                              engine::Quaternion::Identity());
    if (!module) return;
    if (moduleIndex < levelModules) {
        height = module->Init(level->modules[static_cast<std::size_t>(moduleIndex)], height);
    } else if (finish) {
        height = module->Init(levels->finish, height);
    } else {
        const int bonusIndex = moduleIndex - levelModules - 1;
        // Must precede Init, which reads it to choose the row colours.
        module->isBonus = true;
        height = module->Init(levels->bonus.modules[static_cast<std::size_t>(bonusIndex)], height);
        // Init has already lifted this end object to the module's final height; only the last
        // bonus module shows it.
        if (bonusIndex == bonusModules - 1)
            if (engine::GameObject* end = module->bonusFinalObject.get()) end->SetActive(true);
    }
    module->transform()->SetParent(transform(), true);
    LinkIntoChain(*module);
}

void LevelMaker::LinkIntoChain(LevelModule& module) {
    Stair* first = FloorFrame(&module, 0);
    // Only the seam between two modules is linked here; the first module built has no predecessor
    // and starts the chain instead.
    if (LevelModule* last = levelModuleLast.get()) {
        if (Stair* lastFrame = FloorFrame(last, LevelModule::RowsPerModule - 1)) lastFrame->stairNext = first;
    } else {
        stairFirst = first;
    }
    levelModuleLast = &module;
}
