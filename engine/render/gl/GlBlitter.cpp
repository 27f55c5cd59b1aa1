/*
 * Copies an area of the default framebuffer into a texture through a framebuffer blit, and draws
 * three vertices from an empty vertex array, so the bound program has to work out the corners from
 * gl_VertexID alone.
 */
#include "engine/render/gl/GlBlitter.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {

GlBlitter::GlBlitter() {
    glGenVertexArrays(1, &emptyVertexArray);
}

GlBlitter::~GlBlitter() {
    glDeleteVertexArrays(1, &emptyVertexArray);
}

unsigned GlBlitter::CopyScreen(const int (&area)[4], unsigned restore, RenderStats& stats) {
    const int width = std::max(1, area[2]), height = std::max(1, area[3]);
    screenCopy.Resize(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screenCopy.framebuffer());
    glBlitFramebuffer(area[0], area[1], area[0] + width, area[1] + height, 0, 0, width, height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding GL_FRAMEBUFFER sets the read and draw bindings together, which undoes both binds
    // above and the one Resize may have left.
    glBindFramebuffer(GL_FRAMEBUFFER, restore);
    ++stats.copies;
    return screenCopy.texture();
}

void GlBlitter::DrawFullscreenTriangle(RenderStats& stats) {
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
    ++stats.triangles;
}

} // namespace engine
