#pragma once
// A view into the scene. The pipeline renders every enabled camera each frame, lowest depth
// first; a camera with a target texture draws into it (previews), the others onto the screen.
// The projections below work headless: the screen size comes from engine/platform/Screen.h.
//
// Screen points are pixels with (0, 0) at the bottom-left and z the distance in front of the
// camera along its forward axis; viewport points are the same in [0, 1].
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera : public Behaviour {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    // Vertical, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    // Half the view's height in world units, when orthographic.
    float orthographicSize = 5;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    // Cameras render in increasing depth.
    float depth = 0;
    // Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // Normalised viewport inside the target.
    Rect rect{0, 0, 1, 1};
    // Draws into this texture instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    // Off: the light casts no shadows in this camera's view (pictures of a model with no ground
    // under it, where a shadow pass would cost more than it shows).
    bool renderShadows = true;

    // The first enabled camera on an active object tagged "MainCamera" (in the order they were
    // enabled), or null.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z is the distance in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const {
        return ScreenPointToRay(Vector3{screen.x, screen.y, 0});
    }

    // Renders this camera now through the current pipeline, even when it is disabled
    // (for previews into a target texture). Logs a warning when there is no pipeline.
    void Render();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    bool listed = false;
};

} // namespace engine
