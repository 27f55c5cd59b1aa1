#pragma once
// A sampleable copy of a framebuffer's depth, for full-screen shaders that read the camera's depth
// (u_CameraDepth): the screen's depth buffer and a target's depth renderbuffer cannot be sampled.
// The copy's format follows the depth (and stencil) format of the framebuffer it copies, which a
// depth blit requires; a framebuffer without depth gives no copy.
// Internal to the GL backend.
namespace engine {

class GlDepthCopy {
public:
    GlDepthCopy() = default;
    ~GlDepthCopy();
    GlDepthCopy(const GlDepthCopy&) = delete;
    GlDepthCopy& operator=(const GlDepthCopy&) = delete;

    // Copies the depth of `area` (x, y, width, height) of `framebuffer` (0: the screen) and
    // returns the texture, or 0 when it has no depth; `restore` is bound to GL_FRAMEBUFFER after.
    unsigned Copy(unsigned framebuffer, const int (&area)[4], unsigned restore);

private:
    bool Matches(unsigned internalFormat, int width, int height) const;

    unsigned depthTexture = 0;
    unsigned depthFramebuffer = 0;
    unsigned storedFormat = 0;
    int storedWidth = 0;
    int storedHeight = 0;
};

} // namespace engine
