/*
 * Copies depth out of a framebuffer by a depth blit into a texture of its own. Copy asks GL for
 * the format of the source's depth, remakes the texture when format or size differ from the stored
 * ones, then blits and binds the caller's framebuffer again. A source without depth ends early
 * with 0, and the texture from earlier copies stays for the next call.
 */
#include "engine/render/gl/GlDepthCopy.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {
namespace {

struct DepthFormat {
    GLenum internalFormat;
    GLenum format;
    GLenum type;
    GLenum attachment;
};

// The sized format matching what is bound to GL_READ_FRAMEBUFFER; internalFormat 0 for none.
DepthFormat ReadDepthFormat(bool screen) {
    // The default framebuffer names its buffers GL_DEPTH and GL_STENCIL, a framebuffer object
    // names attachment points; GL reports an error for the wrong kind.
    const GLenum depth = screen ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    const GLenum stencil = screen ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
    GLint objectType = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, depth, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &objectType);
    // The size queries below are errors for an attachment that does not exist, so this has to come
    // first.
    if (objectType == GL_NONE) return {0, 0, 0, 0};
    GLint depthBits = 0, stencilBits = 0, componentType = GL_UNSIGNED_NORMALIZED;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, depth, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &depthBits);
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, depth,
                                          GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &componentType);
    GLint stencilType = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, stencil, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &stencilType);
    // The stencil size may be asked for only when there is a stencil; otherwise stencilBits stays
    // 0.
    if (stencilType != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, stencil,
                                              GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    const bool isFloat = componentType == GL_FLOAT;
    // Stencil matters although only depth is copied, because both sides of a depth blit need the
    // same format: 24 depth bits with 8 stencil bits need GL_DEPTH24_STENCIL8, not
    // GL_DEPTH_COMPONENT24.
    if (stencilBits > 0)
        return isFloat ? DepthFormat{GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL,
                                     GL_FLOAT_32_UNSIGNED_INT_24_8_REV, GL_DEPTH_STENCIL_ATTACHMENT}
                       : DepthFormat{GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                                     GL_DEPTH_STENCIL_ATTACHMENT};
    if (isFloat) return {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, GL_DEPTH_ATTACHMENT};
    // For fixed-point depth without stencil, 16 bits or fewer give the 16-bit format and anything
    // above gives the 24-bit one.
    if (depthBits <= 16)
        return {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, GL_DEPTH_ATTACHMENT};
    return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_DEPTH_ATTACHMENT};
}

} // namespace

GlDepthCopy::~GlDepthCopy() {
    if (!depthTexture) return;
    glDeleteTextures(1, &depthTexture);
    glDeleteFramebuffers(1, &depthFramebuffer);
}

bool GlDepthCopy::Matches(unsigned internalFormat, int width, int height) const {
    return depthTexture && storedFormat == internalFormat && storedWidth == width && storedHeight == height;
}

unsigned GlDepthCopy::Copy(unsigned framebuffer, const int (&area)[4], unsigned restore) {
    // An empty area still makes a texture of 1 by 1, as GL needs storage of some size for a
    // complete framebuffer.
    const int width = std::max(1, area[2]), height = std::max(1, area[3]);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    const DepthFormat f = ReadDepthFormat(framebuffer == 0);
    if (f.internalFormat == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, restore);
        return 0;
    }
    if (!Matches(f.internalFormat, width, height)) {
        if (!depthTexture) {
            glGenTextures(1, &depthTexture);
            glGenFramebuffers(1, &depthFramebuffer);
        }
        glBindTexture(GL_TEXTURE_2D, depthTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.internalFormat), width, height, 0, f.format,
                     f.type, nullptr);
        // Depth textures are not filterable in ES 3.0.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthFramebuffer);
        // Both attachment points are emptied before the new attach. After a change from depth with
        // stencil to depth alone, the stencil point would otherwise still hold this texture, which
        // no longer has a stencil part.
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, f.attachment, GL_TEXTURE_2D, depthTexture, 0);
        // A framebuffer with depth alone: no colour buffer to draw.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        storedFormat = f.internalFormat;
        storedWidth = width;
        storedHeight = height;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthFramebuffer);
    // Source and destination have the same size, so nothing is scaled; GL accepts only GL_NEAREST
    // for depth.
    glBlitFramebuffer(area[0], area[1], area[0] + width, area[1] + height, 0, 0, width, height,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, restore);
    return depthTexture;
}

} // namespace engine
