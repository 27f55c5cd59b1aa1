/*
 * Checks that destroying the component takes its whole game object with it before the call
 * returns, with no frame run.
 */
#include <doctest/doctest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "src/core/keys/SDKRelatedObject.h"

TEST_CASE_FIXTURE(testing::EngineFixture, "an SDK-related object's Destroy removes its object at once") {
    engine::GameObject* object = engine::GameObject::Create("AnalyticsConsent");
    // The Ref reads null after the removal, which the raw pointer could not show.
    engine::Ref<engine::GameObject> handle = object;
    object->AddComponent<SDKRelatedObject>()->Destroy();
    CHECK(handle.get() == nullptr);
    CHECK(engine::Runtime::Find("AnalyticsConsent") == nullptr);
}
