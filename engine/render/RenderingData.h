#pragma once
// What a renderer feature and its passes learn about the camera being rendered.
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderTextureDescriptor.h"

namespace engine {

class Camera;

struct CameraData {
    Camera* camera = nullptr;
    // Size, depth and format of the camera's colour target.
    RenderTextureDescriptor cameraTargetDescriptor;
    int pixelWidth = 0;
    int pixelHeight = 0;
    Matrix4x4 view;
    Matrix4x4 projection;
    // There is no editor: every camera renders the game.
    bool isSceneViewCamera = false;
};

struct RenderingData {
    CameraData cameraData;
};

} // namespace engine
