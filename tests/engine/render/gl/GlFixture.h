#pragma once
// A world drawn for real: an offscreen EGL context of a small screen, the GL backend and a
// pipeline, and a main camera at the origin looking along +z that clears to a known colour.
// The tests that use it belong to the test suite "gl", which the test runner skips on a machine
// where no GL context can be made at all; anywhere else a context that cannot be made fails.
#include <doctest/doctest.h>

#include <memory>
#include <string>
#include <vector>

#include "../TextFontsFixture.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/egl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace testing {

inline const engine::Color ClearColor{0.2f, 0.4f, 0.6f, 1.0f};

// Channel-wise closeness of two pixels.
inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 3) {
    auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

inline engine::Color32 Rgb(int r, int g, int b) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

// The renderer's options with the atlases the build baked.
inline engine::GlRenderBackend::Options WithBuiltFonts() {
    engine::GlRenderBackend::Options options;
    options.fonts = BuiltFonts();
    return options;
}

struct GlFixture : EngineFixture {
    int width;
    int height;
    std::unique_ptr<engine::EglOffscreenContext> context;
    std::unique_ptr<engine::GlRenderBackend> backend;
    std::unique_ptr<engine::RenderPipeline> pipeline;
    engine::Camera* camera = nullptr;

    explicit GlFixture(int w = 64, int h = 64, engine::GlRenderBackend::Options options = WithBuiltFonts())
        : width(w), height(h) {
        engine::Screen::SetSize(w, h);
        std::string error;
        context = engine::EglOffscreenContext::Create({w, h, -1}, error);
        REQUIRE_MESSAGE(context, error);
        options.checkErrors = true;
        backend = engine::GlRenderBackend::Create(options, error);
        REQUIRE_MESSAGE(backend, error);
        pipeline = std::make_unique<engine::RenderPipeline>(*backend);
        engine::Runtime::AddSystem(pipeline.get());
        engine::Shader::ResetGlobals();
        MakeCamera();
    }

    void MakeCamera() {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->tag = engine::Camera::MainCameraTag;
        camera = go->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = ClearColor;
    }

    // An empty world again, with a fresh main camera (for tables of scenes).
    void ResetScene() {
        engine::Runtime::Reset();
        MakeCamera();
    }

    ~GlFixture() {
        pipeline.reset();
        backend.reset();
        context.reset();
        engine::Screen::Reset();
    }

    static engine::MaterialHandle Mat(const char* shader, engine::Color color) {
        auto m = std::make_shared<engine::Material>(shader);
        m->name = shader;
        m->SetColor(color);
        return m;
    }

    static engine::MeshRenderer* Put(const engine::Vector3& at, engine::MaterialHandle material,
                                     const engine::Vector3& scale = engine::Vector3::One(),
                                     engine::MeshHandle mesh = engine::Mesh::Box()) {
        engine::GameObject* go = engine::GameObject::Create("thing");
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(scale);
        return go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    }

    static engine::Light* Sun(const engine::Vector3& direction) {
        engine::GameObject* go = engine::GameObject::Create("Sun");
        go->transform()->SetRotation(engine::Quaternion::LookRotation(direction));
        return go->AddComponent<engine::Light>();
    }

    // Renders one frame and reads the whole screen (rows from the bottom).
    std::vector<engine::Color32> Frame() {
        Frames(1);
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) *
                                            static_cast<std::size_t>(height));
        CHECK(backend->ReadPixels(
            nullptr, engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, pixels));
        CHECK_MESSAGE(backend->glErrorCount() == 0, backend->firstGlError());
        return pixels;
    }

    engine::Color32 At(const std::vector<engine::Color32>& pixels, int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }

    // The four corner pixels.
    std::vector<engine::Color32> Corners(const std::vector<engine::Color32>& pixels) const {
        return {At(pixels, 0, 0), At(pixels, width - 1, 0), At(pixels, 0, height - 1),
                At(pixels, width - 1, height - 1)};
    }

    // How many pixels of the area differ from the clear colour.
    int Painted(const std::vector<engine::Color32>& pixels, int x0, int y0, int x1, int y1) const {
        int count = 0;
        engine::Color32 clear = engine::Color32::From(ClearColor);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += !Near(At(pixels, x, y), clear, 8);
        return count;
    }
};

} // namespace testing
