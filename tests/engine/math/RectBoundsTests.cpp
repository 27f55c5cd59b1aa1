/*
 * Checks 2D rectangles and 3D boxes, above all what happens exactly on their edges. The two follow
 * different rules: a Rect is half open and needs shared interior to overlap, while a Bounds is
 * closed, so touching faces intersect. Edge values are chosen to be exact in float, which lets
 * most checks use plain equality.
 */
#include <doctest/doctest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"

using namespace engine;

TEST_CASE("Rect: accessors and MinMaxRect") {
    Rect r = Rect::MinMaxRect(-1, 2, 3, 8);
    // A Rect stores position and size, so the width is 3 - (-1) = 4 and the height 8 - 2 = 6.
    CHECK(r == Rect{-1, 2, 4, 6});
    CHECK(r.xMin() == -1.0f);
    CHECK(r.xMax() == 3.0f);
    CHECK(r.yMin() == 2.0f);
    CHECK(r.yMax() == 8.0f);
    CHECK(r.center() == Vector2{1, 5});
    CHECK(r.size() == Vector2{4, 6});
}

TEST_CASE("Rect: Contains includes the min edges and excludes the max edges") {
    Rect r{10, 20, 30, 40}; // x in [10, 40), y in [20, 60)
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true},      {{25, 40}, true},       {{39.999f, 59.999f}, true},
        {{40, 30}, false},     {{20, 60}, false},      {{40, 60}, false},
        {{9.999f, 30}, false}, {{20, 19.999f}, false}, {{10, 59.999f}, true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.p);
        CHECK(r.Contains(c.p) == c.inside);
    }
    // With no width or height the half-open range is empty, so even its own corner is outside.
    CHECK_FALSE(Rect{0, 0, 0, 0}.Contains(Vector2{0, 0}));
    // Two rects that tile the line never both claim the shared edge.
    Rect left{0, 0, 1, 1}, right{1, 0, 1, 1};
    CHECK(left.Contains(Vector2{1, 0.5f}) != right.Contains(Vector2{1, 0.5f}));
}

TEST_CASE("Rect: Overlaps needs shared interior") {
    Rect r{0, 0, 10, 10};
    CHECK(r.Overlaps(Rect{5, 5, 10, 10}));
    CHECK(r.Overlaps(Rect{2, 2, 1, 1}));        // inside
    CHECK(r.Overlaps(Rect{-5, -5, 20, 20}));    // around
    CHECK_FALSE(r.Overlaps(Rect{10, 0, 5, 5})); // touching an edge
    CHECK_FALSE(r.Overlaps(Rect{0, -5, 10, 5}));
    CHECK_FALSE(r.Overlaps(Rect{11, 11, 2, 2}));
    Rect inverted{10, 10, -5, -5}; // covers [5, 10) once flipped
    // With negative sizes the max edge lies below the min edge, so nothing overlaps unless the
    // last argument asks for the ends to be swapped.
    CHECK_FALSE(inverted.Overlaps(Rect{6, 6, 1, 1}));
    CHECK(inverted.Overlaps(Rect{6, 6, 1, 1}, true));
}

TEST_CASE("Bounds: min, max, containment and intersection") {
    // The second vector holds half sizes, so x runs from 1 - 1 = 0 to 1 + 1 = 2. FromCenterSize
    // below takes the full size instead.
    Bounds b{{1, 2, 3}, {1, 2, 3}};
    CHECK(b.min() == Vector3{0, 0, 0});
    CHECK(b.max() == Vector3{2, 4, 6});
    CHECK(b.size() == Vector3{2, 4, 6});
    CHECK(Bounds::FromMinMax(Vector3{0, 0, 0}, Vector3{2, 4, 6}) == b);
    CHECK(Bounds::FromCenterSize(Vector3{1, 2, 3}, Vector3{2, 4, 6}) == b);

    CHECK(b.Contains(Vector3{0, 0, 0})); // faces are inside
    CHECK(b.Contains(Vector3{2, 4, 6}));
    CHECK(b.Contains(Vector3{1, 1, 1}));
    CHECK_FALSE(b.Contains(Vector3{2.001f, 1, 1}));
    CHECK_FALSE(b.Contains(Vector3{1, 1, -0.001f}));

    CHECK(b.Intersects(Bounds{{3, 2, 3}, {1, 1, 1}})); // touching faces
    CHECK(b.Intersects(Bounds{{1, 2, 3}, {0.1f, 0.1f, 0.1f}}));
    // The other box starts at 3.01 - 1 = 2.01, just past this one's face at 2.
    CHECK_FALSE(b.Intersects(Bounds{{3.01f, 2, 3}, {1, 1, 1}}));
    CHECK_FALSE(b.Intersects(Bounds{{1, 2, 10}, {1, 1, 1}})); // apart on z only
}

TEST_CASE("Bounds: Encapsulate grows just enough") {
    Bounds b{{0, 0, 0}, {1, 1, 1}};
    // Only the max x face moves, from 1 to 3; the centre and half sizes both change to keep the
    // other faces in place.
    b.Encapsulate(Vector3{3, 0, 0});
    CHECK(b.min() == Vector3{-1, -1, -1});
    CHECK(b.max() == Vector3{3, 1, 1});
    b.Encapsulate(Vector3{0, 0, 0}); // already inside: unchanged
    CHECK(b.max() == Vector3{3, 1, 1});
    // The added box spans -5.5 to -4.5 on y and -4 to 4 on z, so it extends min y and both z
    // faces.
    b.Encapsulate(Bounds{{0, -5, 0}, {0.5f, 0.5f, 4}});
    CHECK(b.min() == Vector3{-1, -5.5f, -4});
    CHECK(b.max() == Vector3{3, 1, 4});
    CHECK(b.ClosestPoint(Vector3{10, 0, 0}) == Vector3{3, 0, 0});
    // The nearest point is (3, 0, 0), 2 away, and the distance is returned squared.
    CHECK(b.SqrDistance(Vector3{5, 0, 0}) == 4.0f);
}
