/*
 * Builds small worlds, draws them through the GL backend and checks the pixels read back together
 * with the backend's counters. The counters describe the latest frame, so they are read right
 * after it and before another is drawn. Tests that run several scenes destroy their objects, reset
 * the world or build a new fixture between rounds, since leftovers would change both picture and
 * counts. Positions are chosen so that the tested pixels fall well inside or outside a shape,
 * which keeps the checks independent of how edges are rasterized.
 */
#include <doctest/doctest.h>

#include <GLES3/gl3.h>

#include <functional>

#include "GlFixture.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextMesh.h"

using namespace engine;
using testing::ClearColor;
using testing::GlFixture;
using testing::Near;
using testing::Rgb;

TEST_CASE_FIXTURE(GlFixture,
                  "a red box in front of the camera is red in the middle and clear at the corners" *
                      doctest::test_suite("gl")) {
    struct Case {
        const char* shader;
        bool lit;
        int drawCalls;       // the shadow pass draws too
        long long triangles; // a box is 12
    };
    // Unlit has no light and draws the box once. Lit has a sun, so the box is drawn once more for
    // the shadow: 2 calls and 2 * 12 = 24 triangles.
    for (const Case& c : {Case{"Unlit", false, 1, 12}, Case{"Lit", true, 2, 24}}) {
        CAPTURE(c.shader);
        Light* sun = c.lit ? Sun(Vector3::Forward()) : nullptr;
        MeshRenderer* box = Put({0, 0, 5}, Mat(c.shader, Color::Red()));
        auto pixels = Frame();
        // Lit: the face toward the camera faces the light, so it is fully lit (and clamps to red).
        CHECK(Near(At(pixels, width / 2, height / 2), Rgb(255, 0, 0), 8));
        for (Color32 corner : Corners(pixels))
            CHECK(Near(corner, Color32::From(ClearColor)));
        CHECK(backend->frameStats().drawCalls == c.drawCalls);
        CHECK(backend->frameStats().triangles == c.triangles);
        // Destroyed at once, so that the next round's counts cover its own box alone.
        Runtime::DestroyImmediate(box->gameObject());
        if (sun) Runtime::DestroyImmediate(sun->gameObject());
    }
}

TEST_CASE_FIXTURE(GlFixture,
                  "depth, back faces and the field of view decide what shows" * doctest::test_suite("gl")) {
    struct Case {
        const char* what;
        std::function<void()> build;
        Color32 middle;
        // Compared for equality below, so false demands that all four corners are covered.
        bool cornersClear;
    };
    auto blue = Mat("Unlit", Color::Blue()), red = Mat("Unlit", Color::Red());
    const Case cases[] = {
        {"the nearer box hides the farther one, whatever the order",
         [&] {
             // Both boxes cover the middle of the screen, so blue there can come only from the
             // depth order. The red one is larger but still ends well before the corners.
             Put({0, 0, 4}, blue);
             Put({0, 0, 8}, red, Vector3::One() * 3);
         },
         Rgb(0, 0, 255), true},
        {"from inside a box only back faces face the camera, and they are culled",
         [&] {
             // The camera sits at the origin, in the centre of the box, with walls 5 units away
             // all round. Without culling the whole screen would be red.
             Put({0, 0, 0}, red, Vector3::One() * 10);
         },
         Color32::From(ClearColor), true},
        {"a narrow field of view fills the screen with a box that is small at 60 degrees",
         [&] {
             // The near face is 9 units away, where 5 degrees show about 0.39 to either side of
             // the axis; the box reaches 1, so it covers the corners too.
             camera->fieldOfView = 5;
             Put({0, 0, 10}, red, Vector3::One() * 2);
         },
         Rgb(255, 0, 0), false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // Makes a new camera as well, so a field of view set by one case does not reach the next.
        // It has to run before build(), which uses the camera.
        ResetScene();
        c.build();
        auto pixels = Frame();
        CHECK(Near(At(pixels, width / 2, height / 2), c.middle, 8));
        for (Color32 corner : Corners(pixels))
            CHECK(Near(corner, Color32::From(ClearColor)) == c.cornersClear);
    }
}

TEST_CASE_FIXTURE(GlFixture,
                  "ten boxes of one material are one instanced draw, and the same picture one by one" *
                      doctest::test_suite("gl")) {
    auto mat = Mat("Unlit", Color::Green());
    // Centres are 1 apart and boxes 0.8 wide, so they do not overlap and the drawing order cannot
    // change the picture.
    for (int i = 0; i < 10; ++i)
        Put({-4.5f + static_cast<float>(i), 0, 12}, mat, Vector3::One() * 0.8f);
    auto instanced = Frame();
    CHECK(backend->frameStats().drawCalls == 1);
    CHECK(backend->frameStats().meshDraws == 1);
    CHECK(backend->frameStats().instances == 10);
    // 10 instances of 12 triangles, counted in full although there is one call.
    CHECK(backend->frameStats().triangles == 120);
    // Both ends of the row are drawn, not only the first instance.
    Vector3 left = camera->WorldToScreenPoint({-4.5f, 0, 12}),
            right = camera->WorldToScreenPoint({4.5f, 0, 12});
    CHECK(Near(At(instanced, static_cast<int>(left.x), static_cast<int>(left.y)), Rgb(0, 255, 0)));
    CHECK(Near(At(instanced, static_cast<int>(right.x), static_cast<int>(right.y)), Rgb(0, 255, 0)));

    backend->SetInstancing(false);
    auto single = Frame();
    CHECK(backend->frameStats().drawCalls == 10);
    // An exact comparison without tolerance: both ways of drawing have to agree in every pixel.
    CHECK(single == instanced);
}

TEST_CASE_FIXTURE(GlFixture,
                  "transparent materials blend over what is behind them" * doctest::test_suite("gl")) {
    auto glass = Mat("Unlit", Color{1, 0, 0, 0.5f});
    // The glass is created first but has to be drawn after the opaque box. Drawn before it, it
    // would blend with the clear colour instead of the blue.
    glass->SetRenderQueue(RenderQueue::Transparent);
    Put({0, 0, 4}, glass);
    Put({0, 0, 8}, Mat("Unlit", Color::Blue()), Vector3::One() * 3);
    auto pixels = Frame();
    // Half of red over half of blue: 0.5 * 255 is about 128 in both channels.
    CHECK(Near(At(pixels, width / 2, height / 2), Rgb(128, 0, 128), 4));
}

TEST_CASE_FIXTURE(
    GlFixture,
    "a box casts a shadow on the ground beside it, away from the light, for cameras that want shadows" *
        doctest::test_suite("gl")) {
    // Looking straight down on a white ground with a box; the light comes in from -x at 45 degrees.
    camera->transform()->SetPositionAndRotation({0, 10, 5}, Quaternion::Euler(90, 0, 0));
    Sun(Vector3{1, -1, 0}.Normalized());
    Put({0, 0, 5}, Mat("Lit", Color::White()), {20, 1, 20}, Mesh::Plane());
    // The centre is at half the box's height, so it rests on the ground.
    Put({0, 0.5f, 5}, Mat("Lit", Color::Red()));
    auto brightness = [&](const std::vector<Color32>& pixels, Vector3 world) {
        Vector3 p = camera->WorldToScreenPoint(world);
        Color32 c = At(pixels, static_cast<int>(p.x), static_cast<int>(p.y));
        // The channels add up as int, giving 0 to 765, so the margins of 100 and 6 below are on
        // that scale.
        return c.r + c.g + c.b;
    };
    // The box's top edge shades the ground up to 1.5 to its +x side.
    const Vector3 shaded{1.0f, 0, 5}, open{-2.0f, 0, 5};
    auto pixels = Frame();
    CHECK(brightness(pixels, shaded) < brightness(pixels, open) - 100);

    // A camera that asks for none gets none, and the next one gets them again.
    camera->renderShadows = false;
    pixels = Frame();
    CHECK(std::abs(brightness(pixels, shaded) - brightness(pixels, open)) <= 6);
    camera->renderShadows = true;
    pixels = Frame();
    CHECK(brightness(pixels, shaded) < brightness(pixels, open) - 100);

    // The camera still asks for shadows here, so this shows that the backend's switch wins over
    // it.
    backend->SetShadows(false);
    pixels = Frame();
    CHECK(std::abs(brightness(pixels, shaded) - brightness(pixels, open)) <= 6);
}

TEST_CASE_FIXTURE(GlFixture,
                  "particles draw as one instanced call with their colours" * doctest::test_suite("gl")) {
    GameObject* go = GameObject::Create("Sparks");
    go->transform()->SetPosition({0, 0, 5});
    auto* effect = go->AddComponent<ParticleEffect>();
    effect->SetSharedMaterial(Mat("Particles", Color::White()));
    // Without speed the particles stay on the emitter, and at size 2 they cover the middle of the
    // screen.
    effect->startSpeed = 0;
    effect->startSize = 2;
    effect->startColor = Color::Yellow();
    // Fading would change the colour that is compared, and a steady emission would add to the five
    // particles that are counted.
    effect->fadeOut = false;
    effect->emissionRate = 0;
    effect->Emit(5);
    auto pixels = Frame();
    CHECK(backend->frameStats().meshDraws == 1);
    CHECK(backend->frameStats().instances == 5);
    CHECK(Near(At(pixels, width / 2, height / 2), Rgb(255, 255, 0), 8));
}

TEST_CASE("3D text labels draw around their anchor in one batch, and nothing without a label atlas" *
          doctest::test_suite("gl")) {
    for (bool withAtlas : {true, false}) {
        CAPTURE(withAtlas);
        GlRenderBackend::Options options = testing::WithBuiltFonts();
        // Without an atlas to begin with, the two rounds would not differ and the test would prove
        // nothing.
        REQUIRE(options.fonts.label);
        // Has to happen before the fixture is built, because its constructor creates the backend
        // from these options.
        if (!withAtlas) options.fonts.label = nullptr;
        GlFixture f(64, 64, options);
        auto label = [](float x) {
            GameObject* go = GameObject::Create("Label");
            go->transform()->SetPosition({x, 0, 5});
            auto* text = go->AddComponent<TextMesh>();
            text->text = "HI";
            text->anchor = TextAnchor::MiddleCenter;
            text->color = Color::White();
            return text;
        };
        // At distance 5, an offset of 1.4 is about 15 pixels, so the labels centre near columns 16
        // and 48, inside the two areas checked below.
        label(-1.4f);
        label(1.4f);
        auto pixels = f.Frame();
        // Holds in both rounds: labels are counted even when there is no atlas to draw them with.
        CHECK(f.backend->frameStats().textDraws == 2);
        // One batch for both, and the frame's statistics say what GL really drew.
        CHECK(f.backend->frameStats().drawCalls == (withAtlas ? 1 : 0));
        CHECK(f.pipeline->stats().drawCalls == f.backend->frameStats().drawCalls);
        // Centred on their positions: ink left and right of the middle, none at the edges.
        CHECK((f.Painted(pixels, 8, 24, 30, 40) > 15) == withAtlas);
        CHECK((f.Painted(pixels, 34, 24, 56, 40) > 15) == withAtlas);
        CHECK(f.Painted(pixels, 0, 0, 64, 8) + f.Painted(pixels, 0, 56, 64, 64) == 0);
        // The batching check below needs text that is really drawn.
        if (!withAtlas) continue;

        // A label with a material of its own begins another batch.
        label(0)->SetSharedMaterial(GlFixture::Mat("Text", Color::Red()));
        // The picture is not needed, only the counters of a new frame.
        f.Frame();
        // The two earlier labels still share one batch, and the red one adds the second.
        CHECK(f.backend->frameStats().drawCalls == 2);
        CHECK(f.pipeline->stats().drawCalls == 2);
    }
}

TEST_CASE("a label's font size scales the glyphs it draws" * doctest::test_suite("gl")) {
    GlFixture f;
    GameObject* go = GameObject::Create("Label");
    go->transform()->SetPosition({0, 0, 5});
    auto* text = go->AddComponent<TextMesh>();
    text->text = "I";
    text->anchor = TextAnchor::MiddleCenter;
    text->color = Color::White();
    text->characterSize = 0.8f;
    // Rows with ink across the middle column: the height of the drawn 'I'.
    auto inkRows = [&] {
        auto pixels = f.Frame();
        int rows = 0;
        // Tests one row at a time in columns 24 to 39, around the centre; the comparison turns any
        // ink into a single 1.
        for (int y = 0; y < f.height; ++y)
            rows += f.Painted(pixels, 24, y, 40, y + 1) > 0;
        return rows;
    };
    // Measured before the font size changes, since inkRows draws the label as it is at the time of
    // the call.
    const int native = inkRows();
    text->fontSize = TextMesh::NativeFontSize * 2;
    const int doubled = inkRows();
    // Guards the ratio below, which would also hold if neither size drew anything.
    CHECK(native > 4);
    // Heights are counted in whole pixel rows, so doubling is approximate and gets a tolerance of
    // about a fifth.
    CHECK(doubled == doctest::Approx(2 * native).epsilon(0.2));
}

TEST_CASE_FIXTURE(GlFixture, "a camera with a target texture draws into it, not onto the screen" *
                                 doctest::test_suite("gl")) {
    auto target = std::make_shared<RenderTexture>(32, 32, 24);
    target->name = "preview";
    GameObject* go = GameObject::Create("Preview Camera");
    auto* preview = go->AddComponent<Camera>();
    preview->targetTexture = target;
    preview->clearFlags = CameraClearFlags::SolidColor;
    preview->backgroundColor = Color::Black();
    preview->depth = -1;
    // With the main camera off, the preview camera is the only one left, and it has a target
    // texture.
    camera->gameObject()->SetActive(false);
    Put({0, 0, 5}, Mat("Unlit", Color::Red()));
    auto screen = Frame();
    std::vector<Color32> inside(32 * 32);
    REQUIRE(backend->ReadPixels(target.get(), Rect{0, 0, 32, 32}, inside));
    // Row 16, column 16 of a 32 wide picture. At() would not do here, because it steps by the
    // screen's width of 64.
    CHECK(Near(inside[16 * 32 + 16], Rgb(255, 0, 0)));
    CHECK(Near(inside[0], Rgb(0, 0, 0)));
    // Nothing cleared or drew the screen.
    CHECK(!Near(At(screen, width / 2, height / 2), Rgb(255, 0, 0)));
}

TEST_CASE_FIXTURE(GlFixture, "GL errors are caught, reported once with where they were seen, and counted" *
                                 doctest::test_suite("gl")) {
    Put({0, 0, 5}, Mat("Lit", Color::Red()));
    Frame();
    REQUIRE(backend->glErrorCount() == 0);
    LogCapture log;
    // Something outside the renderer misuses the context between frames, twice.
    for (int misuse = 1; misuse <= 2; ++misuse) {
        // An unknown capability makes GL record GL_INVALID_ENUM and keep it until glGetError reads
        // it, so the next frame comes upon an error it did not cause.
        glEnable(0x1234);
        // Not Frame(), which itself checks that the error count is zero and would fail here.
        Frames(1);
        CHECK(backend->glErrorCount() == misuse);
    }
    CHECK(backend->firstGlError().find("GL_INVALID_ENUM") != std::string::npos);
    CHECK(backend->firstGlError().find("outside the renderer") != std::string::npos);
    // Both misuses are counted, but the second adds no further log entry.
    CHECK(log.Count(LogLevel::Error) == 1);
}

TEST_CASE_FIXTURE(GlFixture, "meshes and textures edited after their first draw are uploaded again" *
                                 doctest::test_suite("gl")) {
    // A copy, because the vertices are edited below and Mesh::Quad() may be in use elsewhere.
    auto mesh = std::make_shared<Mesh>(*Mesh::Quad());
    Texture2D texture(1, 1);
    texture.SetPixel(0, 0, Color::Red());
    texture.Apply();
    // White leaves the texture's colours unchanged, so the pixels show the texture itself.
    auto mat = Mat("Unlit", Color::White());
    mat->SetTexture(Shader::PropertyToID("_MainTex"), &texture);
    Put({0, 0, 5}, mat, Vector3::One() * 2, mesh);
    auto pixels = Frame();
    // This first draw matters: the edits below test a renewed upload only if the texture and mesh
    // have been drawn before.
    REQUIRE(Near(At(pixels, width / 2, height / 2), Rgb(255, 0, 0)));

    texture.SetPixel(0, 0, Color::Green());
    texture.Apply();
    pixels = Frame();
    CHECK(Near(At(pixels, width / 2, height / 2), Rgb(0, 255, 0)));

    // The quad moves right by half its width: its left edge is now the middle of the screen.
    std::vector<Vector3> moved = mesh->vertices();
    for (Vector3& v : moved)
        v.x += 0.5f;
    // At scale 2 the shift of 0.5 is one world unit, so the quad now spans x from 0 to 2. Four
    // pixels left of the middle were covered before and are now background.
    mesh->SetVertices(moved);
    pixels = Frame();
    CHECK(Near(At(pixels, width / 2 - 4, height / 2), Color32::From(ClearColor)));
    CHECK(Near(At(pixels, width / 2 + 4, height / 2), Rgb(0, 255, 0)));
}
