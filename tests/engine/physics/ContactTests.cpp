/*
 * Plays short scenes through whole frames and checks which contact callbacks arrive, in which
 * order. Objects made by the fixture write a line to a shared journal when they hear a contact; a
 * test moves or changes something, steps, then takes the lines and thereby empties the journal. A
 * pair is told once when it begins, to both sides, with the earlier registered collider first.
 * Switching a collider off and on registers it anew at the end, which is why several expected
 * orders flip. The later cases change the scene from inside the callbacks, or create the world
 * after its colliders.
 */
#include <doctest/doctest.h>

#include <functional>
#include <stdexcept>

#include "PhysicsFixture.h"

using namespace engine;
using testing::Journal;
using testing::PhysicsFixture;
using Lines = std::vector<std::string>;

namespace {

// Runs a test-chosen action when its object hears a contact.
class ContactAction : public Behaviour {
public:
    void OnContactStart(Collider& other) override {
        // Calling an empty std::function throws, so an object without an action must be skipped.
        if (action) action(other);
    }
    // Set by the test after the component is added, and replaceable between steps. The lambdas
    // often capture test locals by reference, so they must not run once those are gone.
    std::function<void(Collider&)> action;
};

} // namespace

TEST_CASE_FIXTURE(PhysicsFixture, "a foot entering a trigger is told once per entry, and so is the trigger") {
    GameObject* character = GameObject::Create("character");
    // The body sits on the parent and the collider on its child, so the child has to find the body
    // above it.
    character->AddComponent<Rigidbody>();
    Box("foot", {0, 0, 0}, character->transform(), {0.5f, 0.5f, 0.5f});
    Box("trigger", {0, 0, 3})->SetIsTrigger(true);
    Step(3);
    CHECK(Take().empty());

    // The foot now spans z 2.55 to 3.05 and the trigger 2.5 to 3.5.
    character->transform()->SetPosition({0, 0, 2.8f}); // the body moves, the foot follows
    Step();
    CHECK(Take() == Lines{"foot hit trigger", "trigger hit foot"});
    for (int i = 0; i < 20; ++i) {
        character->transform()->Translate({0, 0, 0.01f}); // still inside
        Step();
    }
    CHECK(Take().empty());

    // Leaving is not reported, but it must end the pair. Otherwise the second entry below would
    // stay silent.
    character->transform()->SetPosition({0, 0, 0});
    Step();
    CHECK(Take().empty());
    // A move requested through the body has to take effect in time for the contact check of the
    // very next step.
    character->GetComponent<Rigidbody>()->MovePosition({0, 0, 3.2f});
    Step();
    CHECK(Take() == Lines{"foot hit trigger", "trigger hit foot"});
}

TEST_CASE_FIXTURE(PhysicsFixture, "pairs need a body on one side and two different bodies") {
    // Static has no body, OwnBody puts one on the box itself, and SharedBody hangs the box under
    // one common body.
    enum Side { Static, OwnBody, SharedBody };
    struct Case {
        const char* name;
        Side a, b;
        bool fires;
    } cases[] = {
        {"body against scenery", OwnBody, Static, true},
        {"scenery against body", Static, OwnBody, true},
        {"two bodies", OwnBody, OwnBody, true},
        {"scenery against scenery", Static, Static, false},
        {"two colliders of one body", SharedBody, SharedBody, false},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        // Rows reuse the same names and places, so each starts without the objects of the row
        // before. The fixture's world has to keep working across the reset, as later rows still
        // expect contacts.
        Runtime::Reset();
        GameObject* shared = GameObject::Create("shared");
        shared->AddComponent<Rigidbody>();
        auto make = [&](const char* name, Side side, float x) {
            BoxCollider* box = Box(name, {x, 0, 0}, side == SharedBody ? shared->transform() : nullptr);
            if (side == OwnBody) box->gameObject()->AddComponent<Rigidbody>();
            return box;
        };
        // Made first in every row, so a is told first even where b is the side with the body.
        BoxCollider* a = make("a", c.a, 0);
        make("b", c.b, 5);
        Step();
        // Box a now covers x 4 to 5 and b covers 4.5 to 5.5; before this they were well apart.
        a->transform()->SetLocalPosition({4.5f, 0, 0}); // now overlapping b
        Step(3);
        CHECK(Take() == (c.fires ? Lines{"a hit b", "b hit a"} : Lines{}));
    }
}

TEST_CASE_FIXTURE(PhysicsFixture,
                  "disabled colliders and inactive objects take part in no pair until they return") {
    // The boxes overlap from the start. doctest runs the case again from the top for each subcase,
    // so each one acts before any step has seen the pair.
    BoxCollider* body = BodyBox("body", {0, 0, 0});
    BoxCollider* wall = Box("wall", {0.5f, 0, 0});

    SUBCASE("a disabled collider fires nothing; enabled while overlapping it fires then") {
        wall->SetEnabled(false);
        Step(3);
        CHECK(Take().empty());
        wall->SetEnabled(true);
        Step(2);
        CHECK(Take() == Lines{"body hit wall", "wall hit body"});
        body->SetEnabled(false);
        // This step runs with the body off, so the pair ends and is new again on return.
        Step();
        body->SetEnabled(true);
        Step();
        CHECK(Take() == Lines{"wall hit body", "body hit wall"}); // the wall registered first now
    }
    SUBCASE("an inactive object likewise") {
        // Deactivating the object acts like disabling its collider: the pair is withheld, and on
        // return the body registers behind the wall.
        body->gameObject()->SetActive(false);
        Step(3);
        CHECK(Take().empty());
        body->gameObject()->SetActive(true);
        Step();
        CHECK(Take() == Lines{"wall hit body", "body hit wall"});
    }
    SUBCASE("an inactive parent likewise") {
        GameObject* holder = GameObject::Create("holder");
        body->transform()->SetParent(holder->transform());
        holder->SetActive(false);
        Step(3);
        CHECK(Take().empty());
        holder->SetActive(true);
        Step();
        CHECK(Take() == Lines{"wall hit body", "body hit wall"});
    }
}

TEST_CASE_FIXTURE(PhysicsFixture, "new pairs are told in registration order, the earlier collider first") {
    BoxCollider* c = Box("c", {0, 0, 2});
    Box("a", {0, 0, 4});
    Box("b", {0, 0, 6});
    BoxCollider* probe = BodyBox("probe", {0, 0, 20});
    // With a length of 10 the probe spans z 15 to 25 here and meets nothing. Moved to z = 4 it
    // spans -1 to 9 and meets all three boxes in a single step.
    probe->SetSize({1, 1, 10});
    c->SetEnabled(false); // re-registered: now after a, b and the probe
    c->SetEnabled(true);
    Step();
    probe->transform()->SetPosition({0, 0, 4});
    Step();
    // By position c would come first, yet it is told last. It also comes second within its pair,
    // because the probe registered before it.
    CHECK(Take() ==
          Lines{"a hit probe", "probe hit a", "b hit probe", "probe hit b", "probe hit c", "c hit probe"});
}

TEST_CASE_FIXTURE(PhysicsFixture, "shape, scale and body changes are picked up") {
    BoxCollider* body = BodyBox("body", {0, 0, 0});
    BoxCollider* wall = Box("wall", {3, 0, 0});
    // Lets the world take in both boxes while apart, so each subcase tests a change to a collider
    // it already knows.
    Step();

    SUBCASE("a growing size") {
        wall->SetSize({5.2f, 1, 1}); // reaches x 0.4
        Step();
        CHECK(Take() == Lines{"body hit wall", "wall hit body"});
    }
    SUBCASE("a moved centre") {
        // The box now covers x 1.7 to 2.7 and reaches the wall, which begins at 2.5, although its
        // transform has not moved.
        body->SetCenter({2.2f, 0, 0});
        Step();
        CHECK(Take() == Lines{"body hit wall", "wall hit body"});
    }
    SUBCASE("a parent's scale and turn") {
        GameObject* holder = GameObject::Create("holder");
        holder->transform()->SetPosition({3, 0, 0});
        holder->transform()->SetLocalScale({1, 1, 6});
        // Passing false keeps the local values, so the wall takes on the holder's scale. Its local
        // position is then zeroed to put it on the holder.
        wall->transform()->SetParent(holder->transform(), false);
        wall->transform()->SetLocalPosition({0, 0, 0});
        Step();
        CHECK(Take().empty()); // long along z: x from 2.5 to 3.5
        holder->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        Step();
        CHECK(Take() == Lines{"body hit wall", "wall hit body"}); // long along x: from 0 to 6
    }
    SUBCASE("a sphere grows with its largest scale axis") {
        SphereCollider* ball = Object("ball", {0, 0, 2})->AddComponent<SphereCollider>();
        Step();
        CHECK(Take().empty());
        ball->transform()->SetLocalScale({0.1f, 3.2f, 0.1f}); // radius 1.6 reaches the body at 0.5
        Step();
        CHECK(Take() == Lines{"body hit ball", "ball hit body"});
    }
    SUBCASE("a body added to and taken from scenery") {
        BoxCollider* post = Box("post", {3, 0, 0.5f}); // overlaps the wall, both static
        Step();
        CHECK(Take().empty());
        // Nothing moves here. Gaining a body alone must make the existing overlap count.
        Rigidbody* added = post->gameObject()->AddComponent<Rigidbody>();
        Step();
        CHECK(Take() == Lines{"wall hit post", "post hit wall"});
        Runtime::DestroyImmediate(added);
        Step();
        // Moving the post has it looked at again while it still overlaps the wall; with no body on
        // either side it must stay silent.
        post->transform()->Translate({0, 0, 0.1f});
        Step();
        CHECK(Take().empty());
        post->gameObject()->AddComponent<Rigidbody>();
        Step();
        CHECK(Take() == Lines{"wall hit post", "post hit wall"});
    }
    SUBCASE("a collider moved under a body belongs to it") {
        BoxCollider* post = Box("post", {3, 0, 0.5f});
        Step();
        // The body stands at the origin unturned, so the post keeps its place over the wall. Only
        // its owner changes, and that is enough to make the pair count.
        post->transform()->SetParent(body->transform());
        Step();
        CHECK(Take() == Lines{"wall hit post", "post hit wall"});
    }
}

TEST_CASE_FIXTURE(PhysicsFixture,
                  "handlers may destroy, disable, deactivate and throw during the callbacks") {
    BoxCollider* foot = BodyBox("foot", {0, 0, 0});
    auto* action = foot->gameObject()->AddComponent<ContactAction>();
    BoxCollider* coinA = Box("coinA", {0, 0, 3});
    BoxCollider* coinB = Box("coinB", {0, 0, 3.2f});
    // At z = 3.1 the foot spans 2.6 to 3.6 and meets both coins in one step, so a handler called
    // for the first pair can affect the second while it is still waiting. The coins overlap too,
    // but neither has a body.
    auto place = [&] {
        foot->transform()->SetPosition({0, 0, 3.1f});
        Step();
    };

    SUBCASE("destroying the other object at once: its side is skipped, the next pair goes on") {
        // The coin is gone before its own turn to be told, so "coinA hit foot" is missing from the
        // expected lines.
        action->action = [](Collider& other) {
            if (other.gameObject()->name == "coinA") Runtime::DestroyImmediate(other.gameObject());
        };
        place();
        CHECK(Take() == Lines{"foot hit coinA", "foot hit coinB", "coinB hit foot"});
    }
    SUBCASE("the coin disables its own collider: the foot still hears of it, a later pair is dropped") {
        auto* coinAction = coinA->gameObject()->AddComponent<ContactAction>();
        // Runs while the first pair is being told. That pair is finished for both sides because
        // the objects still exist, but the one with coinB has not begun and is dropped.
        coinAction->action = [&](Collider&) {
            coinA->SetEnabled(false);
            coinB->SetEnabled(false);
        };
        foot->SetEnabled(false); // registers again after the coins, whose objects are now told first
        foot->SetEnabled(true);
        place();
        CHECK(Take() == Lines{"coinA hit foot", "foot hit coinA"});
    }
    SUBCASE("deactivating the foot ends it for every pair") {
        action->action = [&](Collider&) { foot->gameObject()->SetActive(false); };
        place();
        CHECK(Take() == Lines{"foot hit coinA", "coinA hit foot"});
        // Without this the foot would switch itself off again at the first contact after its
        // return.
        action->action = nullptr;
        foot->gameObject()->SetActive(true);
        Step();
        // The foot registered again after the coins, so they are told first, and the pair with
        // coinA counts as new once more.
        CHECK(Take() == Lines{"coinA hit foot", "foot hit coinA", "coinB hit foot", "foot hit coinB"});
    }
    SUBCASE("a deferred destroy of everything keeps the step's contacts") {
        action->action = [&](Collider& other) {
            // Destroy only marks the object, so both pairs are told in full. The foot is marked
            // once per pair, which must do no harm, and all objects are gone by the end of the
            // frame.
            Runtime::Destroy(other.gameObject());
            Runtime::Destroy(foot->gameObject());
        };
        place();
        CHECK(Take() == Lines{"foot hit coinA", "coinA hit foot", "foot hit coinB", "coinB hit foot"});
        CHECK(Runtime::ObjectCount() == 0);
        Step();
        CHECK(Take().empty());
    }
    SUBCASE("a throwing handler is logged and the other side still hears") {
        LogCapture log;
        // Throws for both coins, so the step has to carry on after each failure, not just the
        // first.
        action->action = [](Collider&) { throw std::runtime_error("boom"); };
        place();
        CHECK(Take() == Lines{"foot hit coinA", "coinA hit foot", "foot hit coinB", "coinB hit foot"});
        CHECK(log.Contains(LogLevel::Error, "[ContactAction] OnContactStart failed: boom"));
    }
}

TEST_CASE_FIXTURE(testing::EngineFixture, "a world made after the scene takes in its enabled colliders") {
    // The physics fixture clears the journal when constructed. Only its static helpers are used
    // here, so no world exists yet and the clearing is done by hand.
    Journal().clear();
    PhysicsFixture::BodyBox("body", {0, 0, 0});
    PhysicsFixture::Box("wall", {0.5f, 0, 0});
    PhysicsFixture::Box("off", {0.5f, 0, 0})->SetEnabled(false);
    {
        PhysicsWorld late;
        Runtime::AddSystem(&late);
        CHECK(PhysicsWorld::Instance() == &late);
        // The disabled box is not counted; it would register when enabled.
        CHECK(late.ColliderCount() == 2);
        PhysicsFixture::Step();
        CHECK(PhysicsFixture::Take() == Lines{"body hit wall", "wall hit body"});
    }
    // The world is gone before its colliders: they outlive it safely.
    CHECK(PhysicsWorld::Instance() == nullptr);
    // Runs a frame after the world has been destroyed, so the frame loop must no longer hold a
    // pointer to it. The reset that follows then removes colliders with no world left to leave.
    PhysicsFixture::Step();
    Runtime::Reset();
}
