#include <doctest/doctest.h>

#include <algorithm>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Transform.h"
#include "engine/tween/CatmullRomPath.h"

using namespace engine;

TEST_CASE("a Catmull-Rom path passes every point at its share of the sampled length") {
    const Vector3 start{0, 0, 0};
    const std::vector<Vector3> waypoints{{1, 0, 0}, {3, 2, 0}, {3, 5, 1}, {-1, 5, 2}};
    CatmullRomPath path;
    path.Build(start, waypoints);
    CHECK(path.SegmentCount() == 4);
    CHECK(path.PointAt(0) == start);
    CHECK(path.PointAt(1) == waypoints.back());
    float previous = 0;
    for (int i = 1; i <= 4; ++i) {
        CAPTURE(i);
        float f = path.FractionAtPoint(i);
        CHECK(f > previous);
        CHECK(Approximately(path.PointAt(f), waypoints[i - 1], 1e-4f));
        previous = f;
    }
    // The sampled length is at least the straight line through the points, and not much more here.
    float chords = Vector3::Distance(start, waypoints[0]);
    for (std::size_t i = 1; i < waypoints.size(); ++i)
        chords += Vector3::Distance(waypoints[i - 1], waypoints[i]);
    CHECK(path.Length() >= chords);
    CHECK(path.Length() < chords * 1.2f);
}

TEST_CASE("a Catmull-Rom path is walked at constant speed") {
    CatmullRomPath path;
    // Short and long segments and a sharp turn: the curve parameter runs at very different speeds.
    path.Build({0, 0, 0}, {{0.5f, 0, 0}, {4, 3, 0}, {4, 3.5f, 0}, {0, 6, 0}});
    // Equal shares of time cover equal distances along the way (summed finely, so corners count).
    constexpr int Windows = 40, Steps = 25;
    const float share = path.Length() / Windows;
    for (int w = 0; w < Windows; ++w) {
        float travelled = 0;
        for (int i = 0; i < Steps; ++i) {
            float a = (w * Steps + i) / float(Windows * Steps),
                  b = (w * Steps + i + 1) / float(Windows * Steps);
            travelled += Vector3::Distance(path.PointAt(a), path.PointAt(b));
        }
        CAPTURE(w);
        CHECK(travelled == doctest::Approx(share).epsilon(0.01));
    }
}

TEST_CASE("a degenerate path stays put") {
    CatmullRomPath path;
    path.Build({1, 2, 3}, {});
    CHECK(path.PointAt(0.5f) == Vector3{1, 2, 3});
    path.Build({1, 2, 3}, {{1, 2, 3}});
    CHECK(path.Length() == 0.0f);
    CHECK(path.PointAt(0.5f) == Vector3{1, 2, 3});
    CHECK(path.DirectionAt(0.5f) == Vector3::Zero());
}

TEST_CASE_FIXTURE(testing::TweenFixture,
                  "a path tween starts where the object is, passes its waypoint and ends on the last") {
    GameObject* go = GameObject::Create("mover");
    Transform* t = go->transform();
    // Symmetric about x = 1, so the middle waypoint is passed at half time.
    Tween path = Tween::Path(t, {{1, 1, 0}, {2, 0, 0}}, 1.0f).SetEase(Ease::Linear);
    RunFor(0.25);
    CHECK(t->position().y > 0.5f); // on the curve, not on the straight line to the end
    RunFor(0.25);
    CHECK(Approximately(t->position(), {1, 1, 0}, 2e-3f));
    CHECK(Approximately(t->rotation(), Quaternion::Identity())); // orientation is left alone by default
    RunFor(0.6);
    CHECK(t->position() == Vector3{2, 0, 0});
    CHECK_FALSE(path.IsActive());
}

TEST_CASE_FIXTURE(testing::TweenFixture,
                  "a recycled path tween follows its own waypoints and faces only when "
                  "asked, whatever the tween before it did") {
    Transform* t = GameObject::Create("mover")->transform();
    // A long winding path, facing along it, played to the end: its core goes back to the pool.
    Tween::Path(t, {{0, 3, 0}, {4, 3, 0}, {4, -3, 0}, {8, 0, 0}}, 1.0f, PathOptions{false, true});
    RunFor(1.1);
    REQUIRE(t->position() == Vector3{8, 0, 0});
    const Quaternion facing = t->rotation();

    // One straight segment now, from where the mover stands.
    Tween path = Tween::Path(t, {{8, 0, 4}}, 1.0f).SetEase(Ease::Linear);
    RunFor(0.5);
    CHECK(Approximately(t->position(), {8, 0, 2}, 1e-3f));
    RunFor(0.6);
    CHECK(t->position() == Vector3{8, 0, 4});
    CHECK(t->rotation() == facing);
    CHECK_FALSE(path.IsActive());
}

TEST_CASE_FIXTURE(testing::TweenFixture, "a path tween can face along the path, in world or local space") {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({0, 0, 10});
    GameObject* go = GameObject::Create("mover", parent->transform());
    Transform* t = go->transform();
    SUBCASE("world") {
        Tween::Path(t, {{5, 0, 10}, {10, 0, 10}}, 1.0f, PathOptions{false, true}).SetEase(Ease::Linear);
        RunFor(0.5);
        CHECK(Approximately(t->position(), {5, 0, 10}, 1e-3f));
    }
    SUBCASE("local") {
        Tween::Path(t, {{5, 0, 0}, {10, 0, 0}}, 1.0f, PathOptions{true, true}).SetEase(Ease::Linear);
        RunFor(0.5);
        CHECK(Approximately(t->localPosition(), {5, 0, 0}, 1e-3f));
    }
    CHECK(Approximately(t->forward(), Vector3::Right(), 1e-3f));
}
