#pragma once
// A colour texture (RGBA8, linear, clamped) and the framebuffer that draws into it, made on first
// use and remade when the size changes. The blits keep two: the copy of the screen they read and
// the scratch copy of a texture they must read while writing it.
namespace engine {

class GlColorTarget {
public:
    GlColorTarget() = default;
    ~GlColorTarget();
    GlColorTarget(const GlColorTarget&) = delete;
    GlColorTarget& operator=(const GlColorTarget&) = delete;

    // Makes the storage `width` x `height`; true when it had to (re)make it, and then its
    // framebuffer is left bound to GL_FRAMEBUFFER.
    bool Resize(int width, int height);

    unsigned texture() const { return colorTexture; }
    unsigned framebuffer() const { return colorFramebuffer; }

private:
    unsigned colorTexture = 0;
    unsigned colorFramebuffer = 0;
    int storedWidth = 0;
    int storedHeight = 0;
};

} // namespace engine
