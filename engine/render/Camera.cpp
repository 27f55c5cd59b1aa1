/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain the list that main() and allCameras() read. World points go
 * through the view and projection matrices, while the way back is worked out directly from the
 * field of view or orthographic size, so a change to one direction must be matched in the other.
 * Screen conversions rest on pixelRect(), the camera's area inside its texture or the screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderPipeline.h"

namespace engine {
namespace {
// Built on the first call, so it exists before a camera is added, whatever the initialisation
// order. The pointers do not own their cameras.
std::vector<Camera*>& List() {
    static std::vector<Camera*> list;
    return list;
}
} // namespace

Camera* Camera::main() {
    for (Camera* c : List())
        if (c->gameObject()->CompareTag(MainCameraTag)) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return List();
}

void Camera::OnEnable() {
    // A repeated call must not list the camera twice.
    if (listed) return;
    List().push_back(this);
    listed = true;
}

void Camera::OnDisable() {
    if (!listed) return;
    auto& list = List();
    // Kept in order: Camera::main() answers with the first one enabled.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    listed = false;
}

Camera::~Camera() {
    // A camera destroyed while listed would leave a dangling pointer for main() to read.
    if (listed) OnDisable();
}

Rect Camera::pixelRect() const {
    // rect holds fractions of the target: {0.5, 0, 0.5, 1} on 1920 x 1080 gives {960, 0, 960,
    // 1080}.
    float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    return Rect{rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const {
    // Rounded to the nearest pixel and at least 1, so a tiny or empty rect never reports a zero
    // size.
    return std::max(1, static_cast<int>(std::lround(pixelRect().width)));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(pixelRect().height)));
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty view counts as square, which avoids a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::WorldToCamera(t->position(), t->rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        float halfW = orthographicSize * aspect();
        return Matrix4x4::Ortho(-halfW, halfW, -orthographicSize, orthographicSize, nearClipPlane,
                                farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * ToVector4(view, 1.0f);
    // A point on the camera plane has no projection; keep it finite rather than infinite.
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    // x / w runs from -1 to 1 across the view, so the centre, 0, becomes 0.5. z stays the
    // view-space distance, which ViewportToWorldPoint needs to undo this.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect r = pixelRect();
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    // Half the view's height at that distance: 60 degrees at z = 10 gives 10 * tan(30°) = 5.77. An
    // orthographic view has the same height at every distance.
    float halfH =
        orthographic ? orthographicSize : viewport.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    Vector3 local{ndcX * halfH * aspect(), ndcY * halfH, viewport.z};
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays run parallel; perspective rays fan out from the camera's position. The
    // latter need a near plane above 0, or the difference below has no direction.
    if (orthographic) return Ray(onNear, transform()->forward());
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Render() {
    RenderPipeline* pipeline = RenderPipeline::Current();
    if (!pipeline) {
        Log::Warning("Camera", "Render needs a render pipeline; '" + gameObject()->name + "' drew nothing");
        return;
    }
    pipeline->RenderCamera(*this);
}

} // namespace engine
