/*
 * Checks how the character collection is read from JSON, first with small texts and then with the
 * file the game ships. Parse turns text into a collection or into one error line, and Install puts
 * the shipped file's collection where the singleton finds it. The tests on the shipped file build
 * each character and look at its parts, its animator and its pose component, so a new entry in
 * that file is covered without a new test.
 */
#include <doctest/doctest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/assets/AssetScope.h"
#include "src/character/CharacterModelPose.h"
#include "src/collection/CollectionLoader.h"
#include "src/collection/ItemCollection.h"
#include "src/scene/CharacterModels.h"

using namespace engine;

namespace {

// The first argument is only a name for the error messages, which is why they all begin with
// collection.json; nothing is read from disk.
std::unique_ptr<ItemCollection> Parse(const std::string& text, std::string& error) {
    return CollectionLoader::Parse("collection.json", text, stilt::CharacterModelTemplate, error);
}

// The shipped file, loaded as the game loads it.
struct ShippedCollection : testing::EngineFixture, assets_test::AssetScope {
    // Taken before the constructor body changes the root, so the destructor can put the old one
    // back for the tests that follow.
    std::filesystem::path previous = Resources::ContentRoot();
    ItemCollection* collection = nullptr;
    ShippedCollection() {
        Resources::SetContentRoot(STILT_CONTENT_DIR);
        std::string error;
        REQUIRE_MESSAGE(CollectionLoader::Install(stilt::CharacterModelTemplate, error), error);
        // The singleton is typed as the base class; the cast gives null for any other kind of
        // collection, which the next line turns into a failure.
        collection = dynamic_cast<ItemCollection*>(Collection::Instance());
        REQUIRE(collection);
    }
    ~ShippedCollection() { Resources::SetContentRoot(previous); }
};

// What a model is made of, colours aside: each part's mesh and size, in order. Two models with the
// same shape differ only by their tint.
std::string Shape(const Player& model) {
    // The text depends on the order of the parts and on their scale, not on position or rotation.
    // A part with mesh Box and scale 1, 2, 1 adds "Box:1.000000,2.000000,1.000000;". Inactive
    // parts count too.
    std::vector<MeshRenderer*> parts;
    model.gameObject()->GetComponentsInChildren<MeshRenderer>(parts, true);
    std::string shape;
    for (const MeshRenderer* part : parts) {
        Vector3 s = part->transform()->localScale();
        shape += part->mesh()->name + ":" + std::to_string(s.x) + "," + std::to_string(s.y) + "," +
                 std::to_string(s.z) + ";";
    }
    return shape;
}

} // namespace

TEST_CASE("a bad collection is one error naming the file and the entry, and nothing is made") {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // Takes the place of GOOD in the texts below. It is entry 0 there, so the faulty entry is
    // number 1 and the messages must say collectibles[1].
    const char* good = R"({"id": "Default", "type": "Currency", "model": "Default"})";
    const Case cases[] = {
        {"unknown kind", R"({"collectibles": [GOOD, {"id": "Robot", "type": "Shop", "model": "Robot"}]})",
         R"(collection.json: collectibles[1].type: "Robot" has an unknown kind "Shop": expected None, )"
         R"(RewardProgress or Currency)"},
        {"duplicate id",
         R"({"collectibles": [GOOD, {"id": "Default", "type": "Currency", "model": "Robot"}]})",
         R"(collection.json: collectibles[1].id: the id "Default" is taken by collectibles[0])"},
        {"missing model", R"({"collectibles": [GOOD, {"id": "Robot", "type": "Currency"}]})",
         R"(collection.json: collectibles[1].model: "Robot" names no model)"},
        {"unknown model", R"({"collectibles": [GOOD, {"id": "Robot", "type": "Currency", "model": "Robo"}]})",
         R"(collection.json: collectibles[1].model: "Robot" names no model this game has: "Robo")"},
        {"negative price",
         R"({"collectibles": [GOOD, {"id": "Robot", "type": "Currency", "model": "Robot", "price": -1}]})",
         R"(collection.json: collectibles[1].price: "Robot" has a negative price: -1)"},
        {"fractional price",
         R"({"collectibles": [{"id": "Robot", "type": "Currency", "model": "Robot", "price": 2.5}]})",
         "collection.json: collectibles[0].price: expected an integer"},
        {"empty id", R"({"collectibles": [{"id": "", "type": "Currency", "model": "Robot"}]})",
         "collection.json: collectibles[0].id: an entry needs an id that is not empty"},
        {"missing id", R"({"collectibles": [{"type": "Currency", "model": "Robot"}]})",
         "collection.json: collectibles[0].id: missing field"},
        {"unknown field",
         R"({"collectibles": [{"id": "Robot", "type": "Currency", "model": "Robot", "hat": 1}]})",
         "collection.json: collectibles[0].hat: unknown field"},
        {"entry not an object", R"({"collectibles": [GOOD, "Robot"]})",
         R"(collection.json: collectibles[1]: expected an object, got "Robot")"},
        {"no entries", R"({"collectibles": []})",
         "collection.json: collectibles: must hold at least one collectible"},
        {"no list", R"({})", "collection.json: collectibles: missing field"},
        {"not an object", R"([1])", "collection.json: expected an object"},
        {"not JSON", R"({"collectibles": [)", "collection.json: parse error"},
        // An id that would break the line is escaped in the message.
        {"odd id", R"({"collectibles": [{"id": "A\nB", "type": "Currency", "model": "?"}]})",
         R"(collection.json: collectibles[0].model: "A\nB" names no model this game has: "?")"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        std::string text = c.text;
        // Replaces the first GOOD only, which is enough as no text holds more than one. Texts
        // without it are used as they are.
        if (auto at = text.find("GOOD"); at != std::string::npos) text.replace(at, 4, good);
        std::string error;
        CHECK(Parse(text, error) == nullptr);
        // Looks for the message at position 0 only, so it must be how the error begins, while the
        // parser may add details after it, for instance on a parse error.
        CHECK(error.rfind(c.message, 0) == 0);
        // The JSON escape in the odd id becomes a real line break when parsed, and the message has
        // to turn it back into an escape to stay on one line.
        CHECK(error.find('\n') == std::string::npos);
    }
}

TEST_CASE("an entry's optional fields keep their defaults and the templates follow the entries") {
    // The builder called further down creates game objects, so an engine has to be running.
    testing::EngineFixture engine;
    std::string error;
    auto collection = Parse(R"({"collectibles": [
        {"id": "Default", "type": "Currency", "model": "Default"},
        {"id": "Tin", "type": "RewardProgress", "model": "Robot", "price": 0, "mugShot": "m", "preview": "p"}]})",
                            error);
    REQUIRE_MESSAGE(collection, error);
    REQUIRE(collection->entries.size() == 2);
    // The first entry gives no price and gets 1000, while the second one's explicit 0 must stay 0
    // and not be taken for a missing value.
    CHECK(collection->entries[0].price == 1000);
    CHECK(collection->entries[0].mugShot.empty());
    REQUIRE(collection->Prefabs.size() == 2);
    // Takes the builder out of the prefab and runs it, with no scene or collection call in
    // between.
    Player* tin = collection->Prefabs[1].GetBuilder()();
    // The object is named after the entry's id, Tin, although its model is Robot.
    CHECK(tin->gameObject()->name == "Tin");
    CHECK(tin->UniqueId() == "Tin");
    CHECK(tin->Type() == CollectibleType::RewardProgress);
    CHECK(tin->price == 0);
    CHECK(tin->mugShot == "m");
    CHECK(tin->Preview().name() == "p");
}

TEST_CASE("a failed install keeps the collection installed before") {
    testing::EngineFixture engine;
    // Keeps what this test registers among the assets within the test.
    assets_test::AssetScope assets;
    std::filesystem::path previous = Resources::ContentRoot();
    Resources::SetContentRoot(STILT_CONTENT_DIR);
    std::string error;
    REQUIRE(CollectionLoader::Install(stilt::CharacterModelTemplate, error));
    Collection* shipped = Collection::Instance();
    // A folder from which the collection cannot be loaded, so the second install fails.
    Resources::SetContentRoot(std::filesystem::path(STILT_CONTENT_DIR) / "levels");
    CHECK_FALSE(CollectionLoader::Install(stilt::CharacterModelTemplate, error));
    CHECK(error.find("collection.json") != std::string::npos);
    // The same object as before: a failed install must neither remove nor replace it.
    CHECK(Collection::Instance() == shipped);
    Resources::SetContentRoot(previous);
}

TEST_CASE_FIXTURE(ShippedCollection,
                  "the shipped collection: twelve or more characters, one of them Default, "
                  "bought with currency or won by reward progress") {
    const auto& entries = collection->entries;
    CHECK(entries.size() >= 12);
    CHECK(entries.front().id == "Default");
    // Reading a kind that was never counted adds it with 0, so the check for None below works
    // without a lookup first.
    std::map<CollectibleType, int> kinds;
    std::set<std::string> models;
    for (const CollectibleDefinition& entry : entries) {
        ++kinds[entry.type];
        models.insert(entry.model);
    }
    CHECK(kinds[CollectibleType::Currency] >= 2);
    CHECK(kinds[CollectibleType::RewardProgress] >= 2);
    CHECK(kinds[CollectibleType::None] == 0);
    // The set drops duplicates: if two entries named the same model it would be smaller than the
    // list.
    CHECK(models.size() == entries.size()); // no two share a model
}

TEST_CASE_FIXTURE(ShippedCollection, "every shipped character is its own shape and rigged for the run's "
                                     "animation states") {
    std::map<std::string, std::string> shapes; // shape -> id
    for (Player* model : collection->InstantiateAll(nullptr)) {
        // A template that builds nothing gives null in this list, so it has to be ruled out before
        // the model is used.
        REQUIRE(model);
        CAPTURE(model->UniqueId());
        auto* animator = model->GetComponent<Animator>();
        REQUIRE(animator);
        // The state names are looked up by hash, so a missing or misspelt state in a model's rig
        // fails here and not in the middle of a run.
        for (const char* state : {"Idle", "Skate", "Jump", "Fall", "ChestOpen"})
            CHECK(animator->HasState(Animator::StringToHash(state)));
        // SkateBoarding, which the run sets, moves it from Idle to Skate and back.
        animator->Start();
        animator->SetBool("SkateBoarding", true);
        // Time is moved by hand, as this test runs no frames. A step of 0.01 s must be enough for
        // the transition.
        animator->Advance(0.01f);
        CHECK(animator->IsInState("Skate"));
        animator->SetBool("SkateBoarding", false);
        animator->Advance(0.01f);
        CHECK(animator->IsInState("Idle"));
        auto* pose = model->GetComponent<CharacterModelPose>();
        REQUIRE(pose);
        // The pose has to follow this model's own animator; one taken from another model would
        // move the figure with the wrong states.
        CHECK(pose->animator.get() == animator);
        CHECK(pose->figure);
        CHECK(pose->armLeft);
        CHECK(pose->armRight);
        // emplace leaves an existing entry alone: for a shape seen before, fresh is false and
        // taken points at the earlier character, whose id goes into the message.
        auto [taken, fresh] = shapes.emplace(Shape(*model), model->UniqueId());
        CHECK_MESSAGE(fresh, "the same shape as " << taken->second);
    }
}
