#include "src/scene/CollectionPreviewScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "src/collection/CollectionPreviewGenerator.h"

namespace stilt {
namespace {

using namespace engine;

// Out of every other camera's way; the pictures see their own layer only anyway.
constexpr Vector3 StagePosition{0, -500, 0};
// The scene's sun comes from above, the right and behind the running character (-z); the camera
// looks from that side, a little from above, and the model turns its face to it, a little
// towards the light. The generator moves the camera along this view to fit each model.
constexpr float ModelYaw = 160;
constexpr Vector3 CameraOffset{0, 1.05f, -4.1f};
constexpr Vector3 LookAtOffset{0, 0.72f, 0};
constexpr float FieldOfView = 28;

} // namespace

void BuildCollectionPreviews() {
    GameObject* root = GameObject::Create("CollectionPreviewGenerator");
    root->transform()->SetPosition(StagePosition);
    GameObject* content = GameObject::Create("Content", root->transform());
    content->transform()->SetLocalEulerAngles({0, ModelYaw, 0});

    GameObject* lens = GameObject::Create("PreviewCamera", root->transform());
    lens->transform()->SetLocalPosition(CameraOffset);
    lens->transform()->LookAt(StagePosition + LookAtOffset);
    auto* camera = lens->AddComponent<Camera>();
    camera->fieldOfView = FieldOfView;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 20;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{1, 1, 1, 0};
    // No ground to fall on, and the shadow pass would double the pictures' cost at start.
    camera->renderShadows = false;
    camera->SetEnabled(false);

    auto* generator = root->AddComponent<CollectionPreviewGenerator>();
    generator->content = content->transform();
    generator->renderCamera = camera;
}

} // namespace stilt
