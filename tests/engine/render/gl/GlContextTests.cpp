/*
 * Tests the offscreen OpenGL ES context, the screenshots taken from it and its resizing. The first
 * case covers options that cannot give a context, the second what the renderer and Screenshot
 * report when no context is current. The last two draw a frame through GlFixture and compare
 * pixels, one by reading a written PNG back with stb_image and one straight from the frame. Apart
 * from the first, the cases belong to the gl suite.
 */
#include <doctest/doctest.h>

#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "GlFixture.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using testing::GlFixture;

TEST_CASE("an offscreen context that cannot be made says why in one line") {
    struct Case {
        const char* what;
        EglOffscreenContext::Options options;
        const char* says;
    };
    // The first two numbers are the width and height, the third picks the device. Each case spoils
    // one of them and expects the bad value in the message.
    const Case cases[] = {
        {"a device that does not exist", {64, 64, 99}, "EGL device 99 does not exist"},
        {"an empty size", {0, 64, -1}, "size 0x64"},
        {"an absurd size", {100000, 64, -1}, "size 100000x64"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        std::string error;
        auto context = EglOffscreenContext::Create(c.options, error);
        CHECK(context == nullptr);
        CHECK(error.find(c.says) != std::string::npos);
        CHECK(error.find('\n') == std::string::npos);
    }
}

TEST_CASE("without a current context the renderer and screenshots fail cleanly" * doctest::test_suite("gl")) {
    std::string error;
    auto context = EglOffscreenContext::Create({16, 16, -1}, error);
    REQUIRE_MESSAGE(context, error);
    CHECK(context->description().find("OpenGL ES 3") != std::string::npos);
    // The context object stays alive but is no longer current, which is the state the next calls
    // have to notice.
    EglOffscreenContext::ReleaseCurrent();
    CHECK(GlRenderBackend::Create(error) == nullptr);
    CHECK(error.find("no current OpenGL ES context") != std::string::npos);
    // Emptied so that the next search can match just what Write reports.
    error.clear();
    CHECK_FALSE(Screenshot::Write((std::filesystem::temp_directory_path() / "stilt-none.png").string(), 16,
                                  16, error));
    CHECK(error.find("no current GL context") != std::string::npos);
    // And it can be made current again.
    CHECK(context->MakeCurrent());
    CHECK(GlRenderBackend::Create(error) != nullptr);
}

TEST_CASE("a screenshot is the screen as a PNG with its top row first" * doctest::test_suite("gl")) {
    GlFixture f(48, 32);
    CanvasRenderSource ui;
    f.pipeline->AddUiSource(&ui);
    // Red over the top half, the clear colour below.
    auto* rt = GameObject::Create("Top", GameObject::Create("Canvas")->AddComponent<Canvas>()->transform())
                   ->AddComponent<RectTransform>();
    // Anchors from half height to the top with no extra size cover the upper half, which is rows 0
    // to 15 of the 32 in the PNG.
    rt->SetAnchors({0, 0.5f}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->gameObject()->AddComponent<Image>()->color = Color::Red();
    f.Frame();

    const auto dir = std::filesystem::temp_directory_path() / "stilt-screenshot-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    std::string error;
    REQUIRE_MESSAGE(Screenshot::Write(path, f.width, f.height, error), error);
    int w = 0, h = 0, channels = 0;
    // Asking for 3 channels fixes the layout that pixel relies on: (5, 2) in a 48 wide image
    // starts at byte (2 * 48 + 5) * 3 = 303.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 3);
    REQUIRE(png != nullptr);
    CHECK(w == 48);
    CHECK(h == 32);
    auto pixel = [&](int x, int y) {
        return testing::Rgb(png[(y * w + x) * 3], png[(y * w + x) * 3 + 1], png[(y * w + x) * 3 + 2]);
    };
    CHECK(testing::Near(pixel(5, 2), testing::Rgb(255, 0, 0)));
    // Row 29 lies in the lower half, so an image written upside down would fail both pixel checks.
    CHECK(testing::Near(pixel(5, h - 3), Color32::From(testing::ClearColor)));
    stbi_image_free(png);

    CHECK_FALSE(Screenshot::Write((dir / "missing-dir" / "shot.png").string(), f.width, f.height, error));
    CHECK(error.find("missing-dir") != std::string::npos);
    CHECK_FALSE(Screenshot::Write(path, 0, 10, error));
    std::filesystem::remove_all(dir);
    // The source is a local that is destroyed before the fixture, so the pipeline must drop its
    // pointer first.
    f.pipeline->RemoveUiSource(&ui);
}

TEST_CASE("a resized offscreen screen renders at its new size" * doctest::test_suite("gl")) {
    GlFixture f(32, 32);
    std::string error;
    REQUIRE_MESSAGE(f.context->Resize(40, 20, error), error);
    CHECK(f.context->width() == 40);
    // The context does not carry the new size over to the rest: Screen and the fixture's own width
    // and height are set to match before the frame.
    Screen::SetSize(40, 20);
    f.width = 40;
    f.height = 20;
    f.Put({0, 0, 5}, GlFixture::Mat("Unlit", Color::Red()));
    auto pixels = f.Frame();
    CHECK(testing::Near(f.At(pixels, 20, 10), testing::Rgb(255, 0, 0)));
    // The last pixel of the 40 by 20 screen, outside the box in the middle, shows that the new
    // area is covered to its corner.
    CHECK(testing::Near(f.At(pixels, 39, 19), Color32::From(testing::ClearColor)));
}
