#pragma once
// A blank world with a physics world in the frame, and helpers to build bodies and scenery.
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace testing {

// Writes "<object> hit <other object>" into the journal for every contact its object hears.
class ContactLog : public engine::Behaviour {
public:
    void OnContactStart(engine::Collider& other) override {
        Journal().push_back(gameObject()->name + " hit " + other.gameObject()->name);
    }
};

struct PhysicsFixture : EngineFixture {
    engine::PhysicsWorld world;

    PhysicsFixture() {
        engine::Runtime::AddSystem(&world);
        Journal().clear();
    }

    // One frame of exactly one fixed step.
    static void Step(int count = 1) { Frames(count, engine::Time::fixedDeltaTime); }

    static std::vector<std::string> Take() {
        std::vector<std::string> lines = Journal();
        Journal().clear();
        return lines;
    }

    static engine::GameObject* Object(const std::string& name, engine::Vector3 position,
                                      engine::Transform* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->transform()->SetLocalPosition(position);
        object->AddComponent<ContactLog>();
        return object;
    }
    // A unit box collider, static unless it or a parent has a body.
    static engine::BoxCollider* Box(const std::string& name, engine::Vector3 position,
                                    engine::Transform* parent = nullptr,
                                    engine::Vector3 size = engine::Vector3::One()) {
        return Object(name, position, parent)->AddComponent<engine::BoxCollider>(size);
    }
    // A kinematic body with a unit box on its own object.
    static engine::BoxCollider* BodyBox(const std::string& name, engine::Vector3 position) {
        engine::BoxCollider* box = Box(name, position);
        box->gameObject()->AddComponent<engine::Rigidbody>();
        return box;
    }
};

} // namespace testing
