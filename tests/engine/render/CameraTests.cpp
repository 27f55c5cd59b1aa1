/*
 * Checks the projection maths of Camera and how the main camera is chosen. The fixture fixes the
 * screen at 800 x 600, and a test then creates cameras on new game objects, poses them through
 * their transforms and compares the converted points with values worked out by hand. Points travel
 * between world, viewport (0 to 1) and screen (pixels) space, with z carrying the distance ahead
 * of the camera. The last two tests leave the maths for the shared camera list and for rendering
 * into a texture.
 */
#include <doctest/doctest.h>

#include <cmath>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Screen is static state, so the size is set before the test body and reset afterwards. The
// expected numbers rest on it: centre (400, 300) and aspect 4:3.
struct CameraFixture : testing::EngineFixture {
    CameraFixture() { Screen::SetSize(800, 600); }
    ~CameraFixture() { Screen::Reset(); }

    // The tag is assigned before the component is added, so the camera finds its object already
    // tagged.
    static Camera* Make(const char* name, const char* tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        return go->AddComponent<Camera>();
    }
};

} // namespace

TEST_CASE_FIXTURE(CameraFixture, "a point straight ahead lands on the screen centre at its distance") {
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 euler;
        bool orthographic;
    };
    for (const Case& c : {Case{"at the origin", {0, 0, 0}, {0, 0, 0}, false},
                          Case{"turned and moved", {3, 5, -2}, {20, 135, 0}, false},
                          Case{"rolled", {0, 1, 0}, {-30, -60, 45}, false},
                          Case{"orthographic", {1, 2, 3}, {10, 40, 0}, true}}) {
        CAPTURE(c.what);
        Camera* cam = Make(c.what);
        cam->orthographic = c.orthographic;
        cam->transform()->SetPosition(c.position);
        cam->transform()->SetEulerAngles(c.euler);
        // Since forward has length 1, the point is exactly 7 units ahead whatever the pose, and z
        // must read 7 in both projections.
        Vector3 ahead = c.position + cam->transform()->forward() * 7.0f;
        Vector3 screen = cam->WorldToScreenPoint(ahead);
        CHECK(screen.x == doctest::Approx(400).epsilon(1e-4));
        CHECK(screen.y == doctest::Approx(300).epsilon(1e-4));
        CHECK(screen.z == doctest::Approx(7).epsilon(1e-4));
    }
}

TEST_CASE_FIXTURE(CameraFixture, "the field of view is vertical and the width follows the aspect") {
    Camera* cam = Make("cam");
    cam->fieldOfView = 60;
    // Half the visible height at distance 10: tan(30°) * 10 = 5.77. The half width is that times
    // 4/3, 7.70, so the points below lie right on the edges of the view.
    float half = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;
    Vector3 top = cam->WorldToViewportPoint({0, half, 10});
    Vector3 right = cam->WorldToViewportPoint({half * 800.0f / 600.0f, 0, 10});
    Vector3 bottomLeft = cam->WorldToScreenPoint({-half * 800.0f / 600.0f, -half, 10});
    CHECK(top.y == doctest::Approx(1.0).epsilon(1e-4));
    CHECK(top.x == doctest::Approx(0.5).epsilon(1e-4));
    CHECK(right.x == doctest::Approx(1.0).epsilon(1e-4));
    // Around an expected 0 a purely relative tolerance would vanish; the scale of 1 leaves a
    // margin of about 0.001 pixel.
    CHECK(bottomLeft.x == doctest::Approx(0).scale(1).epsilon(1e-3));
    CHECK(bottomLeft.y == doctest::Approx(0).scale(1).epsilon(1e-3));
    // Behind the camera the distance turns negative.
    CHECK(cam->WorldToViewportPoint({0, 0, -4}).z == doctest::Approx(-4));
}

TEST_CASE_FIXTURE(CameraFixture, "viewport points go to the world and back") {
    for (bool ortho : {false, true}) {
        CAPTURE(ortho);
        Camera* cam = Make("cam");
        cam->orthographic = ortho;
        cam->transform()->SetPosition({2, 3, -10});
        cam->transform()->SetEulerAngles({15, 30, 0});
        // x and y are fractions of the view and z is a distance in world units. The last point is
        // the bottom right corner, half a unit ahead.
        for (Vector3 v : {Vector3{0.5f, 0.5f, 5}, Vector3{0.1f, 0.9f, 12}, Vector3{1, 0, 0.5f}}) {
            Vector3 world = cam->ViewportToWorldPoint(v);
            CHECK(Approximately(cam->WorldToViewportPoint(world), v, 1e-3f));
            // This trip only multiplies and divides by the pixel size, (0.1, 0.9) becoming (80,
            // 540), so it gets a tighter tolerance than the one through the world.
            CHECK(Approximately(cam->ScreenToViewportPoint(cam->ViewportToScreenPoint(v)), v, 1e-5f));
        }
    }
}

TEST_CASE_FIXTURE(CameraFixture,
                  "a ray through a screen point starts on the near plane and passes through the point") {
    Camera* cam = Make("cam");
    cam->transform()->SetPosition({0, 4, -6});
    cam->transform()->SetEulerAngles({25, 0, 0});
    Ray centre = cam->ScreenPointToRay(Vector2{400, 300});
    CHECK(Approximately(centre.direction, cam->transform()->forward()));
    CHECK(Approximately(centre.origin,
                        cam->transform()->position() + cam->transform()->forward() * cam->nearClipPlane));

    Vector3 corner{20, 580, 0};
    Ray ray = cam->ScreenPointToRay(corner);
    Vector3 far = cam->ScreenToWorldPoint({corner.x, corner.y, 50});
    // The eye, the ray's origin on the near plane and the point 50 units deep share one line in
    // perspective, so the direction from the origin to the far point must equal the ray's.
    Vector3 toFar = far - ray.origin;
    CHECK(Approximately(toFar.Normalized(), ray.direction, 1e-4f));

    // Orthographic rays don't fan out: even the pixel near the top left corner looks along
    // forward.
    cam->orthographic = true;
    Ray parallel = cam->ScreenPointToRay(corner);
    CHECK(Approximately(parallel.direction, cam->transform()->forward()));
}

TEST_CASE_FIXTURE(CameraFixture, "Camera::main is the first enabled camera tagged MainCamera") {
    CHECK(Camera::main() == nullptr);
    Camera* side = Make("side");
    CHECK(Camera::main() == nullptr);
    Camera* first = Make("first", Camera::MainCameraTag);
    Camera* second = Make("second", Camera::MainCameraTag);
    CHECK(Camera::main() == first);
    first->SetEnabled(false);
    CHECK(Camera::main() == second);
    // Deactivating the object takes its camera out of the running just as disabling the component
    // does.
    second->gameObject()->SetActive(false);
    CHECK(Camera::main() == nullptr);
    first->SetEnabled(true);
    CHECK(Camera::main() == first);
    // Untagged cameras are listed too: side and first count, while second is left out because its
    // object is still inactive.
    CHECK(Camera::allCameras().size() == 2);
    (void)side;
}

TEST_CASE_FIXTURE(CameraFixture, "a target texture sets the pixel size and the aspect") {
    Camera* cam = Make("preview");
    CHECK(cam->pixelWidth() == 800);
    CHECK(cam->aspect() == doctest::Approx(800.0 / 600.0));
    cam->targetTexture = std::make_shared<RenderTexture>(300, 200, 24);
    CHECK(cam->pixelWidth() == 300);
    CHECK(cam->pixelHeight() == 200);
    CHECK(cam->aspect() == doctest::Approx(1.5));
    CHECK(cam->WorldToScreenPoint({0, 0, 3}).x == doctest::Approx(150));
    // The right half of the 300 pixel texture starts at pixel 150 and is 150 wide, so its centre
    // is 150 + 75 = 225. Screen points therefore include the offset of the rect.
    cam->rect = Rect{0.5f, 0, 0.5f, 1};
    CHECK(cam->pixelWidth() == 150);
    CHECK(cam->WorldToScreenPoint({0, 0, 3}).x == doctest::Approx(225));
}
