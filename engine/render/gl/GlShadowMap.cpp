/*
 * Owns a square depth texture with its framebuffer, and computes the light matrices that go with
 * it. Fit wraps the part of the camera's view within the shadow distance in a sphere and aims an
 * orthographic box along the light around it. It yields viewProjection for drawing casters and
 * toMap for looking the result up.
 */
#include "engine/render/gl/GlShadowMap.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"

namespace engine {

GlShadowMap::GlShadowMap(int size) : mapSize(std::clamp(size, 64, 4096)) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, mapSize, mapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Comparison with linear filtering: each lookup is already a 2x2 percentage-closer filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // sampler2DShadow needs comparison mode; with LEQUAL a lookup gives 1, lit, where the point is
    // no deeper than the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) Log::Error("GlRenderBackend", "the shadow map cannot be made; shadows are off");
}

GlShadowMap::~GlShadowMap() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (depth) glDeleteTextures(1, &depth);
}

void GlShadowMap::Fit(const CameraState& camera, float nearPlane, float farPlane, float distance) {
    Matrix4x4 inverse = (camera.projection * camera.view).Inverse();
    // The fraction of each near-to-far corner edge to keep: near 0.3, far 1000 and distance 40
    // give 39.7 / 999.7, about 0.04.
    float reach =
        farPlane > nearPlane ? std::clamp((distance - nearPlane) / (farPlane - nearPlane), 0.0f, 1.0f) : 1.0f;
    Vector3 points[8];
    int n = 0;
    for (float y : {-1.0f, 1.0f})
        for (float x : {-1.0f, 1.0f}) {
            Vector3 a = inverse.MultiplyPoint({x, y, -1.0f}), b = inverse.MultiplyPoint({x, y, 1.0f});
            points[n++] = a;
            points[n++] = a + (b - a) * reach;
        }
    Vector3 center;
    for (const Vector3& p : points)
        center += p;
    center = center * (1.0f / 8.0f);
    float radius = 0;
    for (const Vector3& p : points)
        radius = std::max(radius, (p - center).Magnitude());
    // Whole half-units: the size stays put while the camera only moves.
    radius = std::max(0.5f, std::ceil(radius * 2.0f) * 0.5f);

    Vector3 dir = camera.lightDirection.Normalized();
    if (dir.SqrMagnitude() < 0.5f) dir = Vector3::Down();
    // The up vector must not be parallel to the light, so a nearly vertical light uses Forward
    // instead.
    Quaternion rotation =
        Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
    // The light view stays at the world origin, so the texel grid does not slide with the camera.
    Matrix4x4 lightView = Matrix4x4::WorldToCamera(Vector3::Zero(), rotation);
    Vector3 c = lightView.MultiplyPoint3x4(center);
    texelWorld = 2.0f * radius / static_cast<float>(mapSize);
    // Moves the box in whole texels, which stops shadow edges crawling as the camera moves. With
    // radius 16 and size 1024 a texel is 0.03125, and 10.05 becomes 10.03125.
    c.x = std::floor(c.x / texelWorld) * texelWorld;
    c.y = std::floor(c.y / texelWorld) * texelWorld;
    // The depth range starts CasterReach before the sphere, so objects outside the view can still
    // cast into it.
    Matrix4x4 projection = Matrix4x4::Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                            c.z - radius - CasterReach, c.z + radius);
    viewProjection = projection * lightView;
    // Maps clip space -1..1 to 0..1 on all three axes, for texture coordinates and the depth
    // compared.
    toMap = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f}) * viewProjection;
}

} // namespace engine
