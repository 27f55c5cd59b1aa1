/*
 * Covers where InlineFunction keeps a closure, who destroys it, and when the function counts as
 * empty. StoredInside tells the two kinds of storage apart, and the helper types below force one
 * or the other by their size or by their move constructor. Ownership is followed through a shared
 * count of live objects, which must return to 0.
 */
#include <doctest/doctest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/tween/InlineFunction.h"

using engine::InlineFunction;

namespace {

// Counts the closures of its kind alive at once, so a leak or a double destruction shows.
struct Tracked {
    // Shared by all instances and kept between cases, so a test sets it to 0 before counting.
    // Copies and moves add to it too, because a moved-from object still has to be destroyed.
    static inline int alive = 0;
    int value;
    explicit Tracked(int v) : value(v) { ++alive; }
    Tracked(const Tracked& o) : value(o.value) { ++alive; }
    // Has to stay noexcept: without it the closure would go to the heap whatever its size, and the
    // "inside" case below would fail.
    Tracked(Tracked&& o) noexcept : value(o.value) { ++alive; }
    ~Tracked() { --alive; }
    int operator()() const { return value; }
};

// Throwing moves cannot be relocated safely inside, so such closures go to the heap.
struct ThrowingMove {
    int value = 7;
    ThrowingMove() = default;
    ThrowingMove(const ThrowingMove&) = default;
    ThrowingMove(ThrowingMove&& o) : value(o.value) {}
    int operator()() const { return value; }
};

} // namespace

TEST_CASE("closures that fit stay inside, the others go to the heap and still run") {
    // 32 and 33 bytes sit on either side of the inside limit. The marker is in the last byte, so a
    // closure that was cut short would return the wrong number.
    std::array<char, 32> fits{};
    fits[31] = 3;
    std::array<char, 33> tooBig{};
    tooBig[32] = 4;
    int counter = 1;
    std::function<int()> wrapped = [] { return 5; };

    InlineFunction<int()> handle([&counter] { return counter; });
    InlineFunction<int()> full([fits] { return int(fits[31]); });
    InlineFunction<int()> wrapper(wrapped);
    InlineFunction<int()> big([tooBig] { return int(tooBig[32]); });
    InlineFunction<int()> throwing{ThrowingMove{}};
    InlineFunction<int()> owner([p = std::make_shared<int>(6)] { return *p; });

    CHECK(handle.StoredInside());
    CHECK(full.StoredInside());
    CHECK(wrapper.StoredInside());
    CHECK(owner.StoredInside()); // not trivially copyable, which the standard wrapper would put aside
    CHECK_FALSE(big.StoredInside());
    CHECK_FALSE(throwing.StoredInside());
    CHECK(handle() == 1);
    CHECK(full() == 3);
    CHECK(wrapper() == 5);
    CHECK(big() == 4);
    CHECK(throwing() == 7);
    CHECK(owner() == 6);
}

TEST_CASE("moving hands a closure over, and every closure is destroyed exactly once") {
    struct Case {
        const char* name;
        bool inside;
    };
    for (Case c : {Case{"inside", true}, Case{"on the heap", false}}) {
        CAPTURE(c.name);
        Tracked::alive = 0;
        {
            // Adds 40 bytes to the closure that should go to the heap, which takes it past the 32
            // that fit. Its zeros leave the result at 9.
            std::array<char, 40> padding{};
            InlineFunction<int()> first =
                c.inside ? InlineFunction<int()>(Tracked{9})
                         : InlineFunction<int()>([t = Tracked{9}, padding] { return t() + padding[0]; });
            CHECK(first.StoredInside() == c.inside);
            CHECK(Tracked::alive == 1);
            InlineFunction<int()> second = std::move(first);
            CHECK_FALSE(first);
            CHECK(second() == 9);
            CHECK(Tracked::alive == 1);
            InlineFunction<int()> third([] { return 0; });
            // Assignment has to destroy the closure that third held and take over the tracked one
            // without leaving a second alive.
            third = std::move(second);
            CHECK(third() == 9);
            CHECK(Tracked::alive == 1);
            third = nullptr;
            CHECK_FALSE(third);
            CHECK(Tracked::alive == 0);
            // Left in place on purpose, so the destructor at the end of the block has something to
            // destroy.
            third = InlineFunction<int()>(Tracked{2});
        }
        CHECK(Tracked::alive == 0);
    }
}

TEST_CASE("an empty function pointer or wrapper makes an empty function") {
    int (*none)() = nullptr;
    std::function<void()> emptyWrapper;
    CHECK_FALSE(InlineFunction<int()>(none));
    CHECK_FALSE(InlineFunction<void()>(emptyWrapper));
    CHECK_FALSE(InlineFunction<void()>());
    // The plus turns the lambda into a plain function pointer, so this is the non-null counterpart
    // of the first check.
    CHECK(InlineFunction<int()>(+[] { return 1; }));
}

TEST_CASE("a closure keeps its own state across calls and takes its arguments as given") {
    InlineFunction<int(int)> sum([total = 0](int add) mutable { return total += add; });
    sum(2);
    CHECK(sum(3) == 5);
    // A unique_ptr cannot be copied, so this compiles and runs only if the argument is moved all
    // the way through.
    auto moved = std::make_unique<int>(4);
    InlineFunction<int(std::unique_ptr<int>)> take([](std::unique_ptr<int> p) { return *p; });
    CHECK(take(std::move(moved)) == 4);
}
