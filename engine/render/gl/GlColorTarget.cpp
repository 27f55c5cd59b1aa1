/*
 * Keeps one texture and one framebuffer for the object's whole life and reallocates only the
 * texture's storage when the size changes, so a Resize to the stored size makes no GL call.
 */
#include "engine/render/gl/GlColorTarget.h"

#include <GLES3/gl3.h>

namespace engine {

GlColorTarget::~GlColorTarget() {
    if (!colorTexture) return;
    glDeleteTextures(1, &colorTexture);
    glDeleteFramebuffers(1, &colorFramebuffer);
}

bool GlColorTarget::Resize(int width, int height) {
    if (colorTexture && storedWidth == width && storedHeight == height) return false;
    if (!colorTexture) {
        glGenTextures(1, &colorTexture);
        glGenFramebuffers(1, &colorFramebuffer);
    }
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // This bind and the texture bind above are still in place on return; a caller that tracks
    // bindings learns of it from the result true.
    glBindFramebuffer(GL_FRAMEBUFFER, colorFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    storedWidth = width;
    storedHeight = height;
    return true;
}

} // namespace engine
