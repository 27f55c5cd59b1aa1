/*
 * Checks the storage beneath game objects: pooled memory blocks, the slot table through which Ref
 * handles resolve, and handles that own nothing. Freed blocks and freed slots are both reused, so
 * the tests free one, make a successor and check who receives it. Pool callers pass the size again
 * on release, which must belong to the class the block was allocated from.
 */
#include <doctest/doctest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Runtime.h"
#include "engine/core/UnownedHandle.h"

using namespace engine;

TEST_CASE("the pool hands a freed block back within its size class only") {
    struct Case {
        std::size_t size, sameClass, otherClass;
    };
    // Sizes that round up to the same multiple of 16 share a class: 24 and 32 both need 32 bytes,
    // while 40 needs 48.
    for (const Case& c : {Case{24, 32, 40}, Case{1, 16, 17}, Case{200, 208, 190}, Case{1024, 1010, 1030}}) {
        CAPTURE(c.size);
        void* first = ObjectPool::Allocate(c.size);
        ObjectPool::Release(first, c.size);
        // The other class asks first, so the freed block is on offer and must be passed over
        // before the matching request takes it.
        void* other = ObjectPool::Allocate(c.otherClass);
        CHECK(other != first);
        void* again = ObjectPool::Allocate(c.sameClass);
        CHECK(again == first);
        ObjectPool::Release(again, c.sameClass);
        ObjectPool::Release(other, c.otherClass);
    }
    // Larger requests are the heap's: they still work and come back distinct while held.
    void* a = ObjectPool::Allocate(4096);
    void* b = ObjectPool::Allocate(4096);
    CHECK(a != b);
    ObjectPool::Release(a, 4096);
    ObjectPool::Release(b, 4096);
    CHECK(ObjectPool::BlockSize(33) == 48);
    // Above the pooled range the size is returned as it is, without rounding.
    CHECK(ObjectPool::BlockSize(5000) == 5000);
}

TEST_CASE("blocks held at once never overlap, across slabs") {
    constexpr std::size_t Size = 48;
    std::vector<char*> held;
    for (int i = 0; i < 5000; ++i) { // well past one slab
        auto* block = static_cast<char*>(ObjectPool::Allocate(Size));
        for (std::size_t k = 0; k < Size; ++k)
            block[k] = static_cast<char>(i);
        held.push_back(block);
    }
    // The set catches a block handed out twice; the byte pattern below catches blocks that merely
    // overlap.
    std::set<char*> distinct(held.begin(), held.end());
    CHECK(distinct.size() == held.size());
    // Gathers 5000 * 48 = 240000 byte comparisons into one flag, so doctest evaluates a single
    // check.
    bool intact = true;
    for (int i = 0; i < 5000; ++i)
        for (std::size_t k = 0; k < Size; ++k)
            intact = intact && held[static_cast<std::size_t>(i)][k] == static_cast<char>(i);
    CHECK(intact);
    for (char* block : held)
        ObjectPool::Release(block, Size);
}

TEST_CASE_FIXTURE(testing::EngineFixture, "handles resolve while the slot table grows and die with their object") {
    GameObject* first = GameObject::Create("first");
    Ref<GameObject> firstRef = first;
    std::vector<GameObject*> many;
    for (int i = 0; i < 3000; ++i) // more slots than the table starts with
        many.push_back(GameObject::Create("o"));
    CHECK(firstRef.get() == first);
    Ref<GameObject> lastRef = many.back();
    CHECK(lastRef.get() == many.back());
    // Read now, because the object is gone when the number is compared.
    const std::uint32_t lastSlot = many.back()->SlotIndex();

    // The freed slot goes to the next object; the old handle must not see the newcomer.
    Runtime::DestroyImmediate(many.back());
    CHECK_FALSE(lastRef);
    GameObject* newcomer = GameObject::Create("newcomer");
    CHECK(newcomer->SlotIndex() == lastSlot);
    CHECK(lastRef.get() == nullptr);
    CHECK(Ref<GameObject>(newcomer).get() == newcomer);
    CHECK(firstRef.get() == first);
}

TEST_CASE_FIXTURE(testing::EngineFixture, "an object made under a hidden parent is hidden and wakes with it") {
    struct Waker : Behaviour {
        int awakes = 0, enables = 0;
        void Awake() override { ++awakes; }
        void OnEnable() override { ++enables; }
    };
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    auto* waker = child->AddComponent<Waker>();
    // The child's own flag stays true throughout; just its state in the hierarchy follows the
    // parent.
    CHECK(child->activeSelf());
    CHECK_FALSE(child->activeInHierarchy());
    CHECK(waker->awakes == 0);
    parent->SetActive(true);
    CHECK(child->activeInHierarchy());
    CHECK(waker->awakes == 1);
    CHECK(waker->enables == 1);
}

TEST_CASE("an unowned handle shares its object without counting") {
    // The handle does not keep its target alive, so the value is static and outlives it.
    static int value = 7;
    std::shared_ptr<int> handle = UnownedHandle(&value);
    std::shared_ptr<int> copy = handle;
    CHECK(copy.get() == &value);
    // A shared_ptr that owns nothing reports a count of zero even when copies exist, and releasing
    // the copies deletes nothing.
    CHECK(copy.use_count() == 0);
    CHECK(*copy == 7);
}
