#pragma once
// A world with a recording backend, its pipeline and a main camera at the origin looking along +z.
#include <memory>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderPipeline.h"

namespace testing {

struct RenderFixture : EngineFixture {
    engine::RecordingBackend backend;
    engine::RenderPipeline pipeline{backend};
    engine::Camera* camera = nullptr;

    RenderFixture() {
        engine::Runtime::AddSystem(&pipeline);
        engine::Screen::SetSize(800, 600);
        // The world was reset before this pipeline joined it: start the globals afresh too.
        engine::Shader::ResetGlobals();
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->tag = engine::Camera::MainCameraTag;
        camera = go->AddComponent<engine::Camera>();
    }
    ~RenderFixture() { engine::Screen::Reset(); }

    static engine::MaterialHandle Mat(const char* name, const char* shader = "Lit") {
        auto m = std::make_shared<engine::Material>(shader);
        m->name = name;
        return m;
    }

    static engine::MeshRenderer* Put(const engine::Vector3& at, engine::MaterialHandle material,
                                     engine::MeshHandle mesh = engine::Mesh::Box()) {
        engine::GameObject* go = engine::GameObject::Create("thing");
        go->transform()->SetPosition(at);
        return go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    }

    // One frame, recording only that frame's calls.
    void Frame() {
        backend.Clear();
        Frames(1);
    }
};

} // namespace testing
