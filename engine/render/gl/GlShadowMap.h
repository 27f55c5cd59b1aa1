#pragma once
// The directional light's depth map for one camera: an orthographic view along the light that
// covers the camera's view up to a distance, sized by the bounding sphere of that slice (so its
// scale does not breathe as the camera turns) and moved in whole texels (so edges do not crawl as
// the camera moves). Casters further toward the light than the slice still land in the map.
// Internal to the GL backend.
#include "engine/math/Matrix4x4.h"

namespace engine {

struct CameraState;

class GlShadowMap {
public:
    // How far toward the light, beyond the slice, casters are still caught.
    static constexpr float CasterReach = 50;

    explicit GlShadowMap(int size);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    bool ready() const { return complete; }
    int size() const { return mapSize; }
    unsigned framebuffer() const { return fbo; }
    unsigned texture() const { return depth; }

    // Aims the map for this camera; `nearPlane`/`farPlane` are the camera's clip distances.
    void Fit(const CameraState& camera, float nearPlane, float farPlane, float distance);
    // World to the light's clip space (for drawing the casters).
    const Matrix4x4& lightViewProjection() const { return viewProjection; }
    // World to shadow-map coordinates in [0, 1] (for the receivers).
    const Matrix4x4& sampling() const { return toMap; }
    // One texel in world units.
    float worldTexel() const { return texelWorld; }

private:
    int mapSize;
    unsigned fbo = 0;
    unsigned depth = 0;
    bool complete = false;
    Matrix4x4 viewProjection;
    Matrix4x4 toMap;
    float texelWorld = 0;
};

} // namespace engine
