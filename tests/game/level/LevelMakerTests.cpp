/*
 * Builds tracks from small level definitions made in code and checks the resulting modules, the
 * chain of stairs through them and the choice of level. The fixture sets up a builder completely
 * before it wakes; after that a test moves the runner or runs frames and looks at the builder's
 * children. Which level is laid depends on the saved index and, if the scene has one, on the level
 * manager. Both the saved index and the list of played levels are shared state, so tests set or
 * clear them before the builder is made.
 */
#include <doctest/doctest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/TrackFixture.h"
#include "src/character/CharacterController.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/game/CustomLevel.h"
#include "src/game/LevelManager.h"
#include "src/level/LevelMaker.h"
#include "src/level/Stair.h"

using namespace engine;

namespace {

// Makes a level of equal modules. The blue rows contrast with the red stairColor of the builder,
// so a test can see whether a row took its own colour or the shared one.
LevelDefinition Level(int modules, std::vector<int> steps = {0, 0, 0, 0}, std::string label = {}) {
    LevelDefinition level;
    LevelModuleDefinition module;
    module.stairSequence = std::move(steps);
    module.labelModule = std::move(label);
    module.colorSequence = {Color::Blue(), Color::Blue(), Color::Blue(), Color::Blue()};
    level.modules.assign(static_cast<std::size_t>(modules), module);
    return level;
}

struct BuilderFixture : testing::TrackFixture {
    GameObject* runner = GameObject::Create("Character");

    // Wraps the parts in a shared, read-only set. An empty list still gives a set that is not
    // null, a difference the last test relies on.
    static std::shared_ptr<const LevelSet>
    Set(std::vector<LevelDefinition> levels, LevelDefinition bonus = {}, LevelModuleDefinition finish = {}) {
        return std::make_shared<const LevelSet>(
            LevelSet{std::move(levels), std::move(bonus), std::move(finish)});
    }

    // A builder over these levels, bonus and finish, woken once everything is set, as a scene does.
    LevelMaker* Builder(std::vector<LevelDefinition> levels, LevelDefinition bonus,
                        LevelModuleDefinition finish, float drawDistance = 100) {
        // Lasts until the function returns, so the builder does not wake with templates, levels or
        // character still unset.
        Runtime::ConstructionScope scope;
        auto* maker = GameObject::Create("LevelMaker")->AddComponent<LevelMaker>();
        maker->levelModule = stilt::LevelModuleTemplate();
        maker->levelModuleFinish = stilt::FinishModuleTemplate();
        maker->levels = Set(std::move(levels), std::move(bonus), std::move(finish));
        maker->stairColor = Color::Red();
        maker->character = runner->transform();
        maker->drawDistance = drawDistance;
        return maker;
    }
    static std::vector<LevelModule*> Modules(LevelMaker* maker) {
        std::vector<LevelModule*> modules;
        // Children come in the order they were built, from the start of the track onwards. The
        // lead-in has no parent and so is not among them.
        for (std::size_t i = 0; i < maker->transform()->childCount(); ++i)
            modules.push_back(maker->transform()->GetChild(i)->gameObject()->GetComponent<LevelModule>());
        return modules;
    }
};

} // namespace

TEST_CASE("the level index picks a definition, wrapping around the list") {
    GameObject* holder = GameObject::Create("LevelMaker");
    // Switched off before the component is added: no templates or character are set here, and only
    // GetLevelDef is asked.
    holder->SetActive(false);
    auto* maker = holder->AddComponent<LevelMaker>();
    std::vector<LevelDefinition> levels;
    // Level i has i + 1 modules, so the module count tells which level was picked: index 7 gives 7
    // % 5 = 2, the level with three modules.
    for (int i = 0; i < 5; ++i)
        levels.push_back(Level(i + 1));
    maker->levels = BuilderFixture::Set(levels);
    struct Case {
        int id;
        std::size_t modules;
    };
    for (Case c : {Case{0, 1}, Case{4, 5}, Case{5, 1}, Case{7, 3}, Case{12, 3}}) {
        CAPTURE(c.id);
        CHECK(maker->GetLevelDef(c.id).modules.size() == c.modules);
    }
    // The remainder keeps the sign of the index: a negative index is an index error.
    CHECK_THROWS_AS(maker->GetLevelDef(-1), std::out_of_range);
    // An empty list must end in the same exception, not in a remainder by zero.
    maker->levels = BuilderFixture::Set({});
    CHECK_THROWS_AS(maker->GetLevelDef(0), std::out_of_range);
    // No fixture clears up after this test, so it removes its object itself.
    Runtime::DestroyImmediate(holder);
}

TEST_CASE_FIXTURE(BuilderFixture,
                  "the track is the level's modules, the finish and the bonus staircase in one chain") {
    LevelModuleDefinition finish;
    finish.stairSequence = {0, 1, 0, 0};
    finish.labelModule = "FINISH";
    LevelDefinition bonus = Level(6, {1, 1, 1, 1});
    bonus.modules[2].colorSequence = {Color::Green()};
    LevelDefinition level = Level(10, {1, 0, 0, -1}, "level");
    level.modules[0].labelSequence = {"", "", "GO!"};
    // The 17 modules of 8 units span 136, well within a draw distance of 1000, so the whole track
    // stands as soon as the builder wakes.
    LevelMaker* maker = Builder({level}, bonus, finish, 1000);

    const std::vector<LevelModule*> modules = Modules(maker);
    // Ten level modules, one finish and six bonus modules.
    REQUIRE(modules.size() == 17);
    float start = 0;
    for (std::size_t c = 0; c < modules.size(); ++c) {
        CAPTURE(c);
        LevelModule* module = modules[c];
        CHECK(module->transform()->position() == Vector3{0, 0, 8.0f * static_cast<float>(c)});
        CHECK(module->isBonus == (c > 10));
        CHECK(module->bonusFinalObject->activeSelf() == (c == 16));
        // The net rise of a module is the sum of its steps: 1 + 0 + 0 - 1 = 0 for a level module,
        // 1 for the finish and 4 for a bonus module.
        const float rise = c < 10 ? 1.0f : c == 10 ? 1.0f : 4.0f;
        // A row's own step already applies to it, so row 0 lies one above the module's start,
        // except in the finish, whose first step is 0.
        CHECK(module->Row(0)->transform()->position().y == start + (c == 10 ? 0.0f : 1.0f));
        start += c < 10 ? 0.0f : rise;
    }
    // The finish adds 1 and the six bonus modules 4 each; the level modules cancel out.
    CHECK(maker->Height() == 1 + 24);
    CHECK(modules[10]->label->text == "FINISH");
    CHECK(modules[10]->levelModuleDefinition.labelModule == "FINISH");
    CHECK(modules[3]->label->text == "level");
    // Level rows take the one stair colour, bonus rows their own.
    CHECK(modules[3]->Row(0)->StoredColor() == Color::Red());
    CHECK(modules[11]->Row(0)->StoredColor() == Color::Blue());
    // Module 13 is bonus module 2, as the bonus starts at 11.
    CHECK(modules[13]->Row(0)->StoredColor() == Color::Green());

    // One chain through every row, ending only after the last bonus row.
    std::vector<Stair*> chain;
    for (Stair* stair = maker->stairFirst.get(); stair; stair = stair->stairNext.get())
        chain.push_back(stair);
    // 17 modules of four rows give 68 stairs. A gap in the links would end the walk early and show
    // up in this count.
    REQUIRE(chain.size() == 17 * 4);
    for (std::size_t i = 0; i < chain.size(); ++i)
        CHECK(chain[i] == modules[i / 4]->Row(static_cast<int>(i % 4))->floorFrame.get());
    CHECK(chain.back()->levelModuleRow == modules[16]->Row(3));

    // The lead-in copies module 0 behind the start, outside the builder and outside the chain,
    // without the labels that would stand right in front of the camera.
    LevelModule* leadIn = maker->LeadIn();
    REQUIRE(leadIn);
    CHECK(leadIn->transform()->parent() == nullptr);
    CHECK(leadIn->transform()->position() == Vector3{0, 0, -8});
    CHECK(modules[0]->label->text == "level");
    CHECK(modules[0]->Row(2)->label->text == "GO!");
    CHECK(leadIn->label->text.empty());
    for (int r = 0; r < LevelModule::RowsPerModule; ++r)
        CHECK(leadIn->Row(r)->label->text.empty());
    CHECK(leadIn->Row(0)->transform()->position().y == 1);
    // The lead-in's last row must not lead into module 0, although it lies right before it.
    CHECK_FALSE(leadIn->Row(3)->floorFrame->stairNext);
}

TEST_CASE_FIXTURE(BuilderFixture, "modules are built up to the draw distance ahead of the character") {
    LevelMaker* maker = Builder({Level(20)}, Level(2), {});
    CHECK(Modules(maker).size() == 13); // z = 0 to 96 lie within 100
    CHECK(maker->ModuleCounter() == 13);
    struct Step {
        float z;
        std::size_t modules;
    };
    // The next module starts at 13 * 8 = 104. From z = 4 it is exactly 100 away and is not built
    // yet; from 4.5 it is 99.5 away and is. At z = 100 one frame has to add all eight that remain,
    // up to 20 + 1 + 2 = 23, and going further adds none.
    for (Step s : {Step{4, 13}, Step{4.5f, 14}, Step{12.5f, 15}, Step{100, 23}, Step{400, 23}}) {
        CAPTURE(s.z);
        runner->transform()->SetPosition({0, 0, s.z});
        Frames(1);
        CHECK(Modules(maker).size() == s.modules);
    }
    CHECK_FALSE(maker->LevelModuleLast()->Row(3)->floorFrame->stairNext);
    CHECK(maker->LevelModuleLast()->bonusFinalObject->activeSelf());
}

TEST_CASE_FIXTURE(BuilderFixture,
                  "the saved level index chooses the level and its start height reaches the character") {
    // With five levels, index 7 wraps to level 2, the only one that gives a start height of its
    // own.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(7);
    auto* character = runner->AddComponent<CharacterController>();
    std::vector<LevelDefinition> levels;
    for (int i = 0; i < 5; ++i) {
        levels.push_back(Level(1, {0, 0, 0, 0}, "level " + std::to_string(i)));
        levels.back().characterStartHeight = i == 2 ? 2 : -1;
    }
    LevelMaker* maker = Builder(levels, Level(1), {});
    Frames(1);
    CHECK(Modules(maker).front()->label->text == "level 2");
    CHECK(character->SideLength() == 2);
    CHECK(character->sideLengthVisual == 2);

    // A negative start height keeps the character's own.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(1);
    // The scene is emptied, so the old runner and character pointers must not be used again; both
    // are made anew before the builder takes the runner's transform.
    Runtime::Reset();
    runner = GameObject::Create("Character");
    character = runner->AddComponent<CharacterController>();
    Builder(levels, Level(1), {});
    Frames(1);
    CHECK(character->SideLength() == 4);
}

TEST_CASE_FIXTURE(
    BuilderFixture,
    "with a level progression in the scene the builder lays the level it picks, made first or not") {
    std::vector<LevelDefinition> levels;
    for (int i = 0; i < 5; ++i)
        levels.push_back(Level(1, {0, 0, 0, 0}, "level " + std::to_string(i)));
    // The assets are owned here and the managers only get their addresses, so they have to outlive
    // every round of the loop.
    std::vector<std::unique_ptr<CustomLevel>> assets;
    for (int i = 0; i < 5; ++i) {
        assets.push_back(std::make_unique<CustomLevel>());
        assets.back()->definitionIndex = i;
    }
    // A level of the progression without a definition of its own leaves the list to repeat.
    auto objectOnly = std::make_unique<CustomLevel>();
    // Index 3 lies within the progression of five and is played as it is; 12 lies beyond it, so
    // the manager picks. The last two cases make the manager after the builder, and the last one
    // also takes away the definitions.
    struct Case {
        int index;
        bool managerFirst;
        bool definitions;
    };
    for (Case c :
         {Case{3, true, true}, Case{12, true, true}, Case{12, false, true}, Case{12, false, false}}) {
        CAPTURE(c.index);
        CAPTURE(c.managerFirst);
        CAPTURE(c.definitions);
        Runtime::Reset();
        // The list of played levels belongs to the class and not to the scene; left uncleared, it
        // would break the check for exactly one entry.
        LevelManager::ForgetPlayedLevels();
        runner = GameObject::Create("Character");
        GameState::Default().Get<LevelIndexSavable>()->SetValue(c.index);
        LevelManager* manager = nullptr;
        LevelMaker* maker = nullptr;
        {
            // One scope spans both objects, so they are set up together whichever is made first.
            Runtime::ConstructionScope scope;
            auto addManager = [&] {
                manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
                for (const auto& asset : assets)
                    manager->customLevels.emplace_back(c.definitions ? asset.get() : objectOnly.get());
                manager->minRandomLevel = 1;
                manager->playedLevelsSize = 2;
            };
            if (c.managerFirst) addManager();
            maker = Builder(levels, Level(1), {});
            if (!c.managerFirst) addManager();
        }
        Frames(1);
        REQUIRE(maker->Level());
        const std::vector<int>& played = LevelManager::PlayedLevels();
        REQUIRE(played.size() == 1);
        // With definitions, asset i points at definition i, so the manager's pick is also the list
        // index. Without them the builder falls back on the saved index: 12 % 5 = 2.
        const int expected = c.definitions ? played.back() : c.index % 5;
        CHECK(maker->Level() == &maker->levels->levels[static_cast<std::size_t>(expected)]);
        // Past the end of the progression the pick is random, so only its lower bound,
        // minRandomLevel, can be checked.
        if (c.index < 5)
            CHECK(played.back() == c.index);
        else
            CHECK(played.back() >= 1);
    }
    LevelManager::ForgetPlayedLevels();
}

TEST_CASE_FIXTURE(BuilderFixture,
                  "a negative saved level index plays the first level with one warning and mends the save") {
    GameState::Default().Get<LevelIndexSavable>()->SetValue(-3);
    // Capture starts before the builder is made, so a warning given while it wakes is counted too.
    LogCapture log;
    LevelMaker* maker =
        Builder({Level(1, {0, 0, 0, 0}, "first"), Level(2, {0, 0, 0, 0}, "second")}, Level(1), {});
    // Several frames are run so that a warning repeated on each frame would raise the count above
    // one.
    Frames(3);
    REQUIRE(maker->Level());
    CHECK(maker->Level() == &maker->levels->levels[0]);
    CHECK(Modules(maker).front()->label->text == "first");
    CHECK(log.Count(LogLevel::Warning) == 1);
    CHECK(log.Contains(LogLevel::Warning, "[LevelMaker]"));
    CHECK(log.Count(LogLevel::Error) == 0);
    // The saved index itself is set to 0, so the next start finds a valid one.
    CHECK(GameState::Default().Get<LevelIndexSavable>()->value() == 0);
}

TEST_CASE_FIXTURE(BuilderFixture, "without levels the builder says so once and builds nothing") {
    // Covers both ways to have no levels: a set with an empty list, and no set at all.
    for (bool installed : {true, false}) {
        CAPTURE(installed);
        LogCapture log;
        LevelMaker* maker = nullptr;
        {
            Runtime::ConstructionScope scope;
            maker = GameObject::Create("LevelMaker")->AddComponent<LevelMaker>();
            maker->levelModule = stilt::LevelModuleTemplate();
            maker->levelModuleFinish = stilt::FinishModuleTemplate();
            maker->levels = installed ? Set({}) : nullptr;
        }
        Frames(3);
        CHECK(Modules(maker).empty());
        CHECK_FALSE(maker->Level());
        CHECK(log.Count(LogLevel::Error) == 1);
        CHECK(log.Contains(LogLevel::Error, "[LevelMaker] no level set"));
        // Removes this round's builder so that it cannot log into the capture of the next.
        Runtime::DestroyImmediate(maker->gameObject());
    }
}
