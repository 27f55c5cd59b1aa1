/*
 * Exercises AssetDatabase and two kinds of singleton: AssetSingleton finds the one asset of its
 * class, ComponentSingleton the one active component. For both, Instance() gives null when there
 * is no candidate, throws InvalidOperationError when it has to choose between two, and searches
 * again once the instance it found is gone. Assets live until they are removed from the database,
 * components until their object or scene is destroyed. Asset tests therefore run in an AssetScope
 * and component tests in an EngineFixture, while the last test, where components share an asset,
 * needs both.
 */
#include <doctest/doctest.h>

#include <memory>
#include <vector>

#include "AssetScope.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/AssetSingleton.h"
#include "src/core/assets/ComponentSingleton.h"
#include "src/core/assets/FloatVariable.h"
#include "src/core/assets/IntVariable.h"
#include "src/core/assets/InvalidOperationError.h"

using assets_test::AssetScope;

namespace {

// A class of this file alone, so that no asset from elsewhere can count as a rival candidate.
class Catalogue : public AssetSingleton<Catalogue> {};
class Jukebox : public ComponentSingleton<Jukebox> {};

// The engine owns the component: the returned pointer is good only until its object or scene is
// destroyed.
Jukebox* MakeJukebox(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<Jukebox>();
}

// Reads a shared multiplier the way a panel would.
class MultiplierReader : public engine::Behaviour {
public:
    // A handle to the shared asset and not a copy of its value, so a write through one reader
    // reaches the others.
    engine::Ref<FloatVariable> multiplier;
};

} // namespace

TEST_CASE_FIXTURE(
    AssetScope, "the asset database owns named assets, refuses a taken name and empties handles on removal") {
    IntVariable* gain = AssetDatabase::Add("Gain", std::make_unique<IntVariable>());
    REQUIRE(gain != nullptr);
    CHECK(gain->name == "Gain");
    // Unlike the raw pointer gain, this handle can still be asked about its asset after the
    // removal below.
    engine::Ref<IntVariable> held = gain;

    engine::LogCapture log;
    // The class differs from that of the first asset, so names are unique across all classes and
    // not within each one.
    CHECK(AssetDatabase::Add("Gain", std::make_unique<FloatVariable>()) == nullptr);
    CHECK(AssetDatabase::Add("", std::make_unique<FloatVariable>()) == nullptr);
    CHECK(log.Contains(engine::LogLevel::Error, "[AssetDatabase] an asset named \"Gain\" exists already"));
    CHECK(log.Contains(engine::LogLevel::Error, "[AssetDatabase] cannot add an asset without a name"));
    CHECK(held.get() == gain); // the refused add left the first asset alone

    FloatVariable* speed = AssetDatabase::Add("Speed", std::make_unique<FloatVariable>());
    IntVariable* cost = AssetDatabase::Add("Cost", std::make_unique<IntVariable>());
    CHECK(AssetDatabase::Find<IntVariable>("Cost") == cost);
    CHECK(AssetDatabase::Find<FloatVariable>("Cost") == nullptr); // found by name, but of another class
    // A search by a base class also finds assets of derived classes.
    CHECK(AssetDatabase::Find<DataAsset>("Speed") == speed);
    CHECK(AssetDatabase::Find<DataAsset>("Missing") == nullptr);
    std::vector<IntVariable*> ints;
    AssetDatabase::AllOf(ints);
    // The order is that of adding, Gain then Cost, where sorting by name would put Cost first.
    // Speed was added between them and is left out for its class.
    CHECK(ints == std::vector<IntVariable*>{gain, cost});

    CHECK(AssetDatabase::Remove("Gain"));
    CHECK_FALSE(AssetDatabase::Remove("Gain"));
    CHECK(held.IsMissing());
    // Three assets were added and one removed, which leaves Speed and Cost; the refused adds never
    // counted.
    CHECK(AssetDatabase::Count() == 2);
    engine::Ref<FloatVariable> heldSpeed = speed;
    AssetDatabase::Clear();
    CHECK(heldSpeed.IsMissing());
    CHECK(AssetDatabase::Count() == 0);
}

TEST_CASE_FIXTURE(
    AssetScope, "an asset singleton is null until its asset exists and is looked up again once it is gone") {
    CHECK(Catalogue::Instance() == nullptr);
    CHECK(Catalogue::Instance() == nullptr); // a miss is not cached
    Catalogue* first = AssetDatabase::Add("Catalogue", std::make_unique<Catalogue>());
    CHECK(Catalogue::Instance() == first);

    AssetDatabase::Remove("Catalogue");
    CHECK(Catalogue::Instance() == nullptr);
    // Another name on purpose: the singleton is found by its class, whatever the asset is called.
    Catalogue* second = AssetDatabase::Add("Catalogue2", std::make_unique<Catalogue>());
    CHECK(Catalogue::Instance() == second);
}

TEST_CASE_FIXTURE(AssetScope, "two singleton assets fail on every call and cache nothing") {
    AssetDatabase::Add("A", std::make_unique<Catalogue>());
    AssetDatabase::Add("B", std::make_unique<Catalogue>());
    CHECK_THROWS_AS(Catalogue::Instance(), InvalidOperationError);
    // Asked again because a first failure that had kept A or B would make this call return instead
    // of throw.
    CHECK_THROWS_AS(Catalogue::Instance(), InvalidOperationError);
    AssetDatabase::Remove("A");
    CHECK(Catalogue::Instance() == AssetDatabase::Find<Catalogue>("B"));

    // Once found, a living instance is returned without looking for rivals.
    AssetDatabase::Add("C", std::make_unique<Catalogue>());
    CHECK(Catalogue::Instance() == AssetDatabase::Find<Catalogue>("B"));
    // Ends the instance found earlier. The new search sees only C, so it returns C and does not
    // throw.
    AssetDatabase::Remove("B");
    CHECK(Catalogue::Instance() == AssetDatabase::Find<Catalogue>("C"));
}

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "a component singleton finds the one active component and a destroyed one afresh") {
    CHECK(Jukebox::Instance() == nullptr);
    // If inactive objects counted, the check after the next line would see two candidates and
    // throw.
    MakeJukebox("inactive")->gameObject()->SetActive(false); // not a candidate
    Jukebox* first = MakeJukebox("first");
    CHECK(Jukebox::Instance() == first);

    engine::Runtime::Destroy(first->gameObject());
    // Destroy is followed by a frame before the lookup, whereas DestroyImmediate further down
    // needs none.
    Frames(1);
    // The inactive one still exists, and is still not taken as a replacement.
    CHECK(Jukebox::Instance() == nullptr);
    Jukebox* second = MakeJukebox("second");
    CHECK(Jukebox::Instance() == second);
}

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "a component singleton destroyed with its scene is looked up in the new scene") {
    engine::Runtime::RegisterScene(0, "Game", [] { MakeJukebox("sfx"); });
    engine::Runtime::LoadScene(0);
    Frames(1);
    Jukebox* before = Jukebox::Instance();
    REQUIRE(before != nullptr);
    // Copied now, because the second load destroys the component and before may not be
    // dereferenced after it.
    std::uint64_t beforeId = before->GetInstanceID();

    engine::Runtime::LoadScene(0);
    Frames(1);
    Jukebox* after = Jukebox::Instance();
    REQUIRE(after != nullptr);
    CHECK(after->GetInstanceID() != beforeId); // ids are never reused, unlike addresses
    // A direct search agrees, so Instance() did not return something left from the old scene.
    CHECK(engine::Runtime::FindObjectOfType<Jukebox>() == after);
}

TEST_CASE_FIXTURE(testing::EngineFixture,
                  "two active singleton components fail on every call and cache nothing") {
    MakeJukebox("a");
    Jukebox* b = MakeJukebox("b");
    CHECK_THROWS_AS(Jukebox::Instance(), InvalidOperationError);
    CHECK_THROWS_AS(Jukebox::Instance(), InvalidOperationError);
    // Removes the rival at once; since neither failed call kept anything, the next one searches
    // again and finds b alone.
    engine::Runtime::DestroyImmediate(engine::Runtime::Find("a"));
    CHECK(Jukebox::Instance() == b);
}

TEST_CASE_FIXTURE(testing::EngineFixture, "a value assigned to a shared variable is seen by every holder") {
    // A local, since EngineFixture is already the fixture here. It is destroyed at the end of the
    // body, before the engine is torn down.
    AssetScope assets;
    FloatVariable* shared = AssetDatabase::Add("ScoreToCurrency", std::make_unique<FloatVariable>());
    shared->Value = 1.0f;
    auto* summary = engine::GameObject::Create("summary")->AddComponent<MultiplierReader>();
    auto* shop = engine::GameObject::Create("shop")->AddComponent<MultiplierReader>();
    summary->multiplier = shared;
    // Looked up by name where summary was given the pointer, to show that both ways lead to the
    // same object.
    shop->multiplier = AssetDatabase::Find<FloatVariable>("ScoreToCurrency");

    summary->multiplier->Value = 3.0f;
    CHECK(shop->multiplier->Value == 3.0f);
    CHECK(AssetDatabase::Find<FloatVariable>("ScoreToCurrency")->Value == 3.0f);

    // The asset outlives the scene: a new reader still sees the assigned value.
    engine::Runtime::Reset();
    // Reset destroyed summary and shop, so the 3 read below can come only from the asset.
    auto* later = engine::GameObject::Create("later")->AddComponent<MultiplierReader>();
    later->multiplier = AssetDatabase::Find<FloatVariable>("ScoreToCurrency");
    CHECK(later->multiplier->Value == 3.0f);
}
