/*
 * Checks ownership and previews of single collectibles, then the collection asset that lists them.
 * Unlocking touches three places: the owned set, the last-unlocked id and an event, and the tests
 * look at each of them apart. The collection tests follow its references from empty, through a
 * scene that builds the templates, to empty again when that scene ends.
 */
#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

#include "UnlockLog.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "game/assets/AssetScope.h"
#include "game/save/SaveFixture.h"
#include "src/collection/ItemCollection.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/InvalidOperationError.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/LastUnlockedCollectibleSavable.h"

using namespace engine;
using testing::UnlockLog;

namespace {

// Joins a running engine, a save store and an asset scope, as these tests need objects, savables
// and registered assets together.
struct CollectibleFixture : testing::EngineFixture, testing::SaveFixture, assets_test::AssetScope {
    static Collectible* Make(const char* id, CollectibleType type) {
        auto* collectible = GameObject::Create(id)->AddComponent<Collectible>();
        collectible->id = id;
        collectible->type = type;
        return collectible;
    }
    static CollectionSavable& Owned() { return *GameState::Default().Get<CollectionSavable>(); }
    static std::string Last() { return GameState::Default().Get<LastUnlockedCollectibleSavable>()->value(); }
    // A template that builds a Player of that id.
    static Prefab<Player> Template(const char* id) {
        // The lambda keeps the pointer and not a copy of the text, so the id must outlive the
        // prefab. The callers pass string literals.
        return Prefab<Player>(id, [id] {
            auto* player = GameObject::Create(id)->AddComponent<Player>();
            player->id = id;
            return player;
        });
    }
};

} // namespace

TEST_CASE_FIXTURE(CollectibleFixture, "a None collectible is owned without an entry, and unlocking it still "
                                      "stores and announces it") {
    UnlockLog log;
    Collectible* free = Make("Free", CollectibleType::None);
    CHECK(free->IsUnlocked());
    // Being owned follows from the kind alone here; asking must not write an entry.
    CHECK(Owned().Entries().empty());
    free->Unlock();
    CHECK(Owned().IsUnlocked("Free"));
    CHECK(Last() == "Free");
    CHECK(log.ids == std::vector<std::string>{"Free"});
}

TEST_CASE_FIXTURE(CollectibleFixture, "unlocking again changes no ownership but remembers and announces it "
                                      "again, unless asked not to announce") {
    UnlockLog log;
    Collectible* robot = Make("Robot", CollectibleType::Currency);
    Collectible* ninja = Make("Ninja", CollectibleType::RewardProgress);
    CHECK_FALSE(robot->IsUnlocked());
    robot->Unlock();
    // With false the unlock is still stored and remembered, so Ninja counts as the last one, but
    // the log hears nothing of it.
    ninja->Unlock(false);
    CHECK(Owned().Entries().size() == 2);
    CHECK(Last() == "Ninja");
    CHECK(log.ids == std::vector<std::string>{"Robot"});

    // Starts listening only now, so the changes from the first two unlocks are not in it.
    testing::BusLog changes;
    robot->Unlock(true);
    CHECK(Owned().Entries().size() == 2);
    CHECK(Last() == "Robot");
    CHECK(log.ids == std::vector<std::string>{"Robot", "Robot"});
    // Only the last-unlocked savable changed: the collection raised nothing.
    CHECK(changes.changed ==
          std::vector<const Savable*>{GameState::Default().Get<LastUnlockedCollectibleSavable>().get()});
}

TEST_CASE_FIXTURE(CollectibleFixture, "an id stored with false still counts as owned") {
    // The text is put in the store first and then read by ReloadSets, as a saved game would be.
    // The presence of the id decides, not its value; Ninja, which is absent, shows the difference.
    Store().SetString(GameState::Key,
                      R"([{"$type": "CollectionSavable, StiltRunner", "Dictionary": {"Robot": false}}])");
    ReloadSets();
    CHECK(Make("Robot", CollectibleType::Currency)->IsUnlocked());
    CHECK_FALSE(Make("Ninja", CollectibleType::Currency)->IsUnlocked());
}

TEST_CASE_FIXTURE(CollectibleFixture, "the preview is the designer picture until one is generated") {
    Collectible* robot = Make("Robot", CollectibleType::Currency);
    robot->preview = "robot_designed";
    CHECK(robot->Preview().name() == "robot_designed");
    CHECK(robot->Preview().texture() == nullptr);
    auto rendered = std::make_shared<engine::RenderTexture>(12, 8);
    robot->SetPreview(engine::Sprite::Create(rendered, {0, 0, 12, 8}, {0.5f, 0.5f}));
    // The generated sprite wins while it is set. It has a texture and no name, the reverse of the
    // designer picture.
    CHECK(robot->Preview().texture() == rendered.get());
    CHECK(robot->Preview().name().empty());
    // The designer's field is not overwritten by the generated picture.
    CHECK(robot->preview == "robot_designed");
}

TEST_CASE_FIXTURE(CollectibleFixture,
                  "the collection singleton is empty without an asset and fails with two") {
    CHECK(Collection::Instance() == nullptr);
    AssetDatabase::Add("First", std::make_unique<ItemCollection>());
    AssetDatabase::Add("Second", std::make_unique<ItemCollection>());
    // With two collections registered there is no telling which one is meant, so the lookup throws
    // and does not pick one.
    CHECK_THROWS_AS(Collection::Instance(), InvalidOperationError);
    AssetDatabase::Remove("Second");
    // The earlier failure does not stick: once a single asset is left it is found.
    CHECK(Collection::Instance() == AssetDatabase::Find<Collection>("First"));
}

TEST_CASE_FIXTURE(CollectibleFixture,
                  "a collection's collectibles are what the scene built of its templates, "
                  "empty before and after") {
    ItemCollection collection;
    // The middle template is an empty prefab, to show that a gap keeps its place.
    collection.Prefabs = {Template("Default"), Prefab<Player>(), Template("Robot")};
    // One entry per template exists even before the scene builds anything, each of them empty.
    CHECK(collection.Collectibles().size() == 3);
    CHECK_FALSE(collection.Collectibles()[0]);

    std::vector<Player*> built = collection.InstantiateAll(nullptr);
    REQUIRE(built.size() == 3);
    // The null keeps the list in step with the templates, so index 2 is still Robot.
    CHECK(built[1] == nullptr); // a template that builds nothing
    std::vector<Ref<Collectible>> collectibles = collection.Collectibles();
    CHECK(collectibles[0] == built[0]);
    CHECK_FALSE(collectibles[1]);
    CHECK(collectibles[2]->UniqueId() == "Robot");

    // The collection outlives the scene's objects here, so its references must turn empty and not
    // point at destroyed characters.
    Runtime::Reset(); // the scene ends
    for (const Ref<Collectible>& entry : collection.Collectibles())
        CHECK_FALSE(entry);
}
