/*
 * Photographs a model of each collectible once at start and stores the picture as its preview.
 * Each round builds a temporary copy under `content`, moves it to the preview layer, places the
 * camera, renders into one shared texture and copies that into a texture of the collectible's own.
 * InitializeRendering must run before Generate, which returns false without the shared texture.
 * Afterwards the object switches itself off.
 */
#include "src/collection/CollectionPreviewGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "src/collection/Collection.h"
#include "src/core/types/Collectible.h"

void CollectionPreviewGenerator::Start() {
    // A run that renders nothing has no use for pictures, and no pipeline to make them with.
    if (Collection::Instance() && engine::RenderPipeline::Current()) {
        InitializeRendering();
        Generate();
    }
    Hide();
}

void CollectionPreviewGenerator::InitializeRendering() {
    const int width = std::max(1, engine::Screen::width());
    const float ratio = aspectRatio > 0 ? aspectRatio : 1.5f;
    // A screen 1200 wide at ratio 1.5 gives a height of 800. The cast drops fractions, so the
    // lower bound of 1 keeps a very small screen from giving an empty texture.
    const int height = std::max(1, static_cast<int>(static_cast<float>(width) / ratio));
    renderTexture = std::make_shared<engine::RenderTexture>(width, height, DepthBits);
    renderTexture->name = "CollectionPreview";
    if (engine::Camera* camera = renderCamera.get()) {
        camera->targetTexture = renderTexture;
        // Only the bit of PreviewLayer is set, so the camera leaves out everything on other
        // layers.
        camera->cullingMask = 1u << PreviewLayer;
    }
}

void CollectionPreviewGenerator::Generate() {
    const Collection* collection = Collection::Instance();
    if (!collection) return;
    for (const engine::Ref<Collectible>& entry : collection->Collectibles())
        if (Collectible* collectible = entry.get()) Generate(*collectible);
}

bool CollectionPreviewGenerator::Generate(Collectible& collectible) {
    const Collection* collection = Collection::Instance();
    engine::RenderPipeline* pipeline = engine::RenderPipeline::Current();
    engine::Camera* camera = renderCamera.get();
    engine::Transform* parent = content.get();
    if (!collection || !pipeline || !camera || !parent || !renderTexture) return false;
    Collectible* model = collection->InstantiateTemplateOf(collectible, parent);
    if (!model) {
        engine::Log::Warning("CollectionPreviewGenerator",
                             "no template to picture '" + collectible.UniqueId() + "'");
        return false;
    }
    MoveToPreviewLayer(*model->transform());
    FrameModel(*model->transform());
    pipeline->RenderCamera(*camera);

    // The shared texture is drawn over for the next collectible, so each preview needs its own
    // copy.
    auto picture = std::make_shared<engine::RenderTexture>(renderTexture->width(), renderTexture->height());
    picture->name = "Preview:" + collectible.UniqueId();
    engine::CommandBuffer copy("CollectionPreview");
    copy.CopyTexture(renderTexture.get(), picture.get());
    pipeline->ExecuteCommandBuffer(copy);
    const engine::Rect whole{0, 0, static_cast<float>(picture->width()),
                             static_cast<float>(picture->height())};
    collectible.SetPreview(engine::Sprite::Create(std::move(picture), whole, {0.5f, 0.5f}));

    // Destroyed at once, not at the end of the frame: the loop in Generate pictures the next
    // collectible right away, and this model would still stand in that shot.
    engine::DestroyImmediate(model->gameObject());
    return true;
}

void CollectionPreviewGenerator::FrameModel(const engine::Transform& model) {
    engine::Camera* camera = renderCamera.get();
    if (!camera) return;
    parts.clear();
    model.gameObject()->GetComponentsInChildren(parts);
    if (parts.empty()) return;
    engine::Bounds body = parts.front()->bounds();
    for (const engine::Renderer* part : parts)
        body.Encapsulate(part->bounds());
    // The length of the extents is the radius of a sphere around the whole box, so the model fits
    // from whichever side it is seen. The lower bounds keep the distance above zero for a model
    // without size or a framing of 0.
    const float radius = std::max(body.extents.Magnitude(), 0.01f) * std::max(framing, 0.01f);
    const float halfAngle = camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad;
    // Sine, not tangent, because the view's edge has to touch the sphere's side. Extents (1, 2, 2)
    // give radius 3 at framing 1; with a field of view of 60 degrees the distance is 3 / sin 30° =
    // 6.
    const float distance = radius / std::sin(halfAngle);
    engine::Transform* lens = camera->transform();
    // Moves back along the camera's own view direction, so its rotation is kept and the box's
    // centre lands mid-picture.
    lens->SetPosition(body.center - lens->forward() * distance);
}

void CollectionPreviewGenerator::Hide() {
    gameObject()->SetActive(false);
}

// Walks the whole hierarchy, because the layer is set per object and a child left on another one
// would be missing from the picture.
void CollectionPreviewGenerator::MoveToPreviewLayer(engine::Transform& root) {
    root.gameObject()->layer = PreviewLayer;
    for (std::size_t i = 0; i < root.childCount(); ++i)
        MoveToPreviewLayer(*root.GetChild(i));
}
