#pragma once
// Builds the current level's track module by module, always drawDistance ahead of the
// character: the level's N modules at z = 0, 8, ..., then the finish module, then the bonus
// staircase, each starting at the height where the previous one ended. The rows' stair markers
// form one chain from stairFirst to the last bonus row, which the character walks along. A copy of
// the first module lies behind the start (z = -8) as a lead-in, without its labels (they would
// stand right in front of the camera); it is not part of the chain.
//
// When it wakes, the builder picks the level of the saved index once (a negative index is the
// first level, mended in the save with one warning) and hands its start height to the runner,
// before anything starts. Without a level set it logs one error and builds nothing.
//
// Which definition a level index builds is the level progression's decision when the scene holds
// a LevelManager: the builder asks it (DefinitionIndexFor) and builds that definition, so indices
// past the list play the manager's random picks. Without a manager, or for a level the manager
// gives no definition, the list repeats from the start (GetLevelDef).
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "src/level/LevelDefinition.h"
#include "src/level/LevelModule.h"
#include "src/level/LevelSet.h"

class Stair;

class LevelMaker : public engine::Behaviour {
public:
    static inline LevelMaker* instance = nullptr;

    // Template of every level and bonus module.
    engine::Prefab<LevelModule> levelModule;
    // Template of the finish module, built from the set's finish definition.
    engine::Prefab<LevelModule> levelModuleFinish;
    // The levels (used in order and then again from the start), the bonus staircase appended
    // after every level's finish module, and the finish module's rows; shared, never copied.
    std::shared_ptr<const LevelSet> levels;
    // The one colour of coloured rows of non-bonus modules.
    engine::Color stairColor = engine::Color::White();
    // Repaint raised rows once the character reaches them.
    bool paintAfter = false;
    // Target of that repaint during Play.
    engine::Color stairColorAfter = engine::Color::White();
    // Easing of both repaints, sampled on 0 to 1.
    engine::AnimationCurve paintAfterAnimation;
    // The character's root: its world z drives the building.
    engine::Ref<engine::Transform> character;
    float drawDistance = 100;
    // Row 0's marker of the first built module; read by the character at start.
    engine::Ref<Stair> stairFirst;

    // Level (id mod n) of the set, the remainder taking the sign of id: a negative id, or a set
    // without levels, is an index error.
    const LevelDefinition& GetLevelDef(int id) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The level being built; nullptr when there is none.
    const LevelDefinition* Level() const { return level; }
    // Index of the next module to build (grows past the last one once the track is complete).
    int ModuleCounter() const { return moduleCounter; }
    // End height of the last built module.
    float Height() const { return height; }
    LevelModule* LevelModuleLast() const { return levelModuleLast.get(); }
    // The module behind the start, made at creation.
    LevelModule* LeadIn() const { return leadIn.get(); }

private:
    static int SavedLevelIndex();
    // The definition the track of this level index is built from.
    const LevelDefinition& DefinitionFor(int levelIndex) const;
    void BuildLeadIn();
    // Builds modules until the track reaches drawDistance ahead of the character.
    void DrawLevel();
    void BuildModule(int moduleIndex);
    void LinkIntoChain(LevelModule& module);

    const LevelDefinition* level = nullptr;
    int moduleCounter = 0;
    float height = 0;
    engine::Ref<LevelModule> levelModuleLast;
    engine::Ref<LevelModule> leadIn;
};
