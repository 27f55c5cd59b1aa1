/*
 * Checks the camera side of the character scene: following, field of view, shaking, blinking and
 * framing. The rig tests build the rig next to the character, set the character's position or
 * length, advance frames or physics steps, and compare where the rig and camera end up. Shakes and
 * blinks are mostly started by raising their events, which act at once, while the fading needs
 * frames to pass. Expected numbers come from fixed rates per step or per second, so step counts
 * and run times are tied to them.
 */
#include <doctest/doctest.h>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "src/character/BlinkVolume.h"
#include "src/character/CameraBlink.h"
#include "src/character/CameraOperator.h"
#include "src/character/CameraShake.h"
#include "src/core/events/CameraBlinkRequested.h"
#include "src/core/events/CameraShakeRequested.h"
#include "tests/game/character/CharacterFixture.h"

using namespace engine;
using namespace testing;

namespace {

struct CameraFixture : CharacterFixture {
    CameraOperator* rig = nullptr;
    Camera* camera = nullptr;

    // The rig is built in Load's callback because the character must already exist to be its
    // player, and because the rig must be in the scene before the frame that runs the starts.
    void LoadRig() {
        Load([this](CharacterController& runner) {
            rig = stilt::CameraRigTemplate().GetBuilder()();
            rig->player = runner.transform();
            camera = rig->cam.get();
        });
    }
};

} // namespace

TEST_CASE_FIXTURE(CameraFixture, "the rig follows the character's ground at 0.05 per physics step") {
    LoadRig();
    REQUIRE(camera);
    CHECK(camera->gameObject()->CompareTag("MainCamera"));
    CHECK(Camera::main() == camera);
    character->transform()->SetPosition({2, 0.3f, 40});
    Step(4);
    // Four steps of 0.05 give 0.2, still short of the ground at 0.3. The rig's own height is 5
    // above this value, while x and z are already the character's.
    CHECK(rig->PosY() == doctest::Approx(0.2));
    CHECK(Near(rig->transform()->position(), {2, 5.2f, 40}));
    Step(4); // 0.3 reached, then it holds within one step
    CHECK(rig->PosY() > 0.25f);
    CHECK(rig->PosY() <= 0.3f + 1e-5f);

    // A tall character lifts the rig when the designer asks for it.
    rig->heightVolatility = 0.5f;
    SetLength(7);
    character->transform()->SetPosition({0, 0, 0});
    // Sixty steps can cover 3 units, so the rig has long arrived and only its resting height is
    // judged.
    Step(60);
    CHECK(rig->PosY() == doctest::Approx(1).epsilon(0.06));
}

TEST_CASE_FIXTURE(
    CameraFixture,
    "the field of view follows the side length at 0.25 degree per step and never drops below 60") {
    struct Case {
        float length;
        int steps;
        float fov;
    };
    // From 60, 63 steps add 15.75 degrees and the 64th reaches 76 for length 6; 80 steps show that
    // it then holds. Lengths 4 and 0 both rest on the floor of 60.
    const Case cases[] = {{4, 10, 60}, {0, 10, 60}, {6, 63, 75.75f}, {6, 64, 76}, {6, 80, 76}};
    LoadRig();
    for (const Case& c : cases) {
        CAPTURE(c.length);
        CAPTURE(c.steps);
        SetLength(4);
        // The widest case leaves 76, and 100 steps can take back 25 degrees, so each case starts
        // from exactly 60.
        Step(100); // back to 60
        REQUIRE(camera->fieldOfView == 60);
        SetLength(c.length);
        Step(c.steps);
        CHECK(rig->Fow() == doctest::Approx(c.fov));
        CHECK(camera->fieldOfView == doctest::Approx(c.fov));
    }
}

TEST_CASE_FIXTURE(CharacterFixture,
                  "a shake decays in real time, also while the game is paused, and puts the parent back") {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({1, 2, 3});
    // The component sits on a child because the shake displaces the parent, which is the object
    // measured below.
    auto* shake = GameObject::Create("Shake", holder->transform())->AddComponent<CameraShake>();
    // The time scale is static and stays 0 until the last line of this test sets it back to 1.
    Time::timeScale = 0;

    CameraShakeRequested::Raise(0.5f);
    CHECK(shake->CurrentIntensity() == 0.5f);
    bool moved = false;
    for (int frame = 0; frame < 15; ++frame) {
        Frames(1);
        const float off = Vector3::Distance(holder->transform()->position(), {1, 2, 3});
        CHECK(off <= 0.5f + 1e-5f);
        CHECK(holder->transform()->position().z == 3); // only across the view
        // A single frame's offset may be tiny or zero, so movement is required only once over the
        // whole shake.
        moved = moved || off > 0;
    }
    CHECK(moved);
    CHECK(shake->CurrentIntensity() == doctest::Approx(0).epsilon(1e-5)); // a quarter of a second
    Frames(1);
    CHECK(holder->transform()->position() == Vector3{1, 2, 3});

    shake->Shake(1);
    CameraShakeRequested::Raise(1.0f);
    CHECK(shake->CurrentIntensity() == 2); // requests add up
    // An intensity of 0.5 was gone in a quarter second, a rate of 2 per second, so 2 needs the
    // full second.
    RunFor(1.0);
    CHECK(shake->CurrentIntensity() == doctest::Approx(0).epsilon(1e-5));
    Time::timeScale = 1;
}

TEST_CASE_FIXTURE(CameraFixture,
                  "a blink shows the volume at full weight and fades it out over a quarter second") {
    LoadRig();
    BlinkVolume* volume = camera->GetComponent<BlinkVolume>();
    REQUIRE(volume);
    CHECK(volume->weight() == 0);
    Frames(3);
    CHECK(volume->weight() == 0); // idle without a request

    CameraBlinkRequested::Raise();
    CHECK(volume->weight() == 1);
    // Half of the quarter second: out-quad leaves (1 - 0.5) squared, about 0.25 of the weight.
    RunFor(0.125);
    CHECK(volume->weight() > 0);
    CHECK(volume->weight() < 0.5f); // the default ease is out-quad: past half the fall at half time
    // Together with the 0.125 above this is 0.275 seconds, just past the end of the fade.
    RunFor(0.15);
    CHECK(volume->weight() == 0);

    // A blink after the last fade ended flashes again.
    CameraBlinkRequested::Raise();
    CHECK(volume->weight() == 1);
    RunFor(0.3);
    CHECK(volume->weight() == 0);
}

TEST_CASE_FIXTURE(CameraFixture,
                  "on a portrait screen the rig keeps the character in view, feet spread or not") {
    LoadRig();
    for (float length : {4.0f, 8.0f}) {
        for (float split : {0.5f, 3.5f}) {
            CAPTURE(length);
            CAPTURE(split);
            SetLength(length);
            // At 0.25 degrees a step, 200 steps allow for a change of 50 degrees.
            Step(200); // the field of view has settled
            // Places feet and top directly, with no drag. Length 4 with split 3.5 is the low, wide
            // pose, its top only about 1.94 above the feet; length 8 with 0.5 is the tall, narrow
            // one.
            character->UpdateSplit(split, 0);
            const Vector3 head = character->top->position() + Vector3{0, 1.3f, 0};
            for (Vector3 point : {head, character->feet[0]->position(), character->feet[1]->position()}) {
                Vector3 view = camera->WorldToViewportPoint(point);
                // A point behind the camera could still project into the x and y ranges, so depth
                // is checked too.
                CHECK(view.z > 0);
                CHECK(view.x > 0.02f);
                CHECK(view.x < 0.98f);
                CHECK(view.y > 0.05f);
                CHECK(view.y < 0.95f);
            }
        }
    }
}

TEST_CASE_FIXTURE(CameraFixture, "a shake request shakes the rig's camera and nothing else") {
    LoadRig();
    character->transform()->SetPosition({0, 0, 20});
    // Lets the rig catch up with the new position before the resting values are taken.
    Frames(2);
    const Vector3 rigAt = rig->transform()->position();
    const Vector3 cameraOffset = camera->transform()->position() - rigAt;

    CameraShakeRequested::Raise(0.5f);
    bool shaken = false;
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        CHECK(Near(rig->transform()->position(), rigAt, 1e-5f));
        CHECK(Near(character->transform()->position(), {0, 0, 20}, 1e-5f));
        const float off = Vector3::Distance(camera->transform()->position() - rigAt, cameraOffset);
        CHECK(off <= 0.5f + 1e-4f);
        // The threshold lies well above rounding noise, so only a real displacement counts as
        // shaking.
        shaken = shaken || off > 1e-3f;
    }
    CHECK(shaken);
    RunFor(0.5);
    CHECK(Near(camera->transform()->position() - rigAt, cameraOffset, 1e-5f));
}
