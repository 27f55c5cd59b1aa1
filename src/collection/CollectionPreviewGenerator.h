#pragma once
// Renders a picture of every collectible once, when the game scene starts, so the collection
// screen and the reward panel show the characters without keeping their 3D models alive: each
// template is built under `content`, `renderCamera` renders it into `renderTexture`, the picture is
// copied on the GPU into a texture of its own (a framebuffer blit, which WebGL 2 has too) and the
// copy becomes the collectible's preview; the model is destroyed at once. Then the generator's
// object is hidden. Without a collection, or where nothing renders (headless), nothing is made.
//
// The camera is left disabled so the frame never renders it; it sees only PreviewLayer, which the
// built models are moved to, so nothing of the scene around gets into the pictures. The designer
// sets the camera's direction; its distance is fitted to each model.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"

class Collectible;
namespace engine {
class Camera;
class Renderer;
class Transform;
} // namespace engine

class CollectionPreviewGenerator : public engine::Behaviour {
public:
    static constexpr int PreviewLayer = 30;
    static constexpr int DepthBits = 24;

    // Designer data.
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Camera> renderCamera;
    // Width over height of the pictures.
    float aspectRatio = 1.5f;
    // Room around a model: 1 makes its bounding sphere touch the picture's top and bottom.
    float framing = 1.06f;

    // Made by InitializeRendering; the camera's target.
    std::shared_ptr<engine::RenderTexture> renderTexture;

    void Start() override;

    // A target of the screen's width and width / aspectRatio (truncated) high, with depth.
    void InitializeRendering();
    // Every collectible of the collection, in order.
    void Generate();
    // False (and nothing changed) when it could not be rendered.
    bool Generate(Collectible& collectible);
    void Hide();

    // Moves the camera along its view, keeping its direction, until the model's bounding sphere
    // fills the picture's height (times framing) around the centre: small and tall characters
    // alike stand whole and centred.
    void FrameModel(const engine::Transform& model);

    // The object and everything under it, so that only the preview camera sees them.
    static void MoveToPreviewLayer(engine::Transform& root);

private:
    std::vector<engine::Renderer*> parts;
};
