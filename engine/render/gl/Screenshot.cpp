/*
 * Reads the screen back as RGBA bytes, turns the rows over while dropping alpha, and gives the
 * result to stb_image_write. The caller's read framebuffer is bound again afterwards, but the pack
 * alignment stays at 1.
 */
#include "engine/render/gl/Screenshot.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

#include "engine/render/gl/GlErrorCheck.h"

namespace engine {

bool Screenshot::Write(const std::string& path, int width, int height, std::string& error) {
    // With no context current this returns null, and the GL calls below would have nothing to work
    // on.
    if (!glGetString(GL_VERSION)) {
        error = "screenshot: no current GL context to read from";
        return false;
    }
    if (width < 1 || height < 1) {
        error = "screenshot: nothing to read at " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // Discards errors left by earlier calls, so the check after the read reports only this one.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Widened before multiplying, so a large size does not overflow int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Checked after the binding is restored, so the early return leaves it in order too.
    if (GLenum code = glGetError(); code != GL_NO_ERROR) {
        error = std::string("screenshot: reading the screen failed (") + GlErrorCheck::Name(code) + ")";
        return false;
    }
    // GL's rows start at the bottom, PNG's at the top; the screen's alpha means nothing in a picture.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    // For height 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from =
            &rgba[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4];
        std::uint8_t* to = &rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3];
        for (int x = 0; x < width; ++x)
            to[x * 3] = from[x * 4], to[x * 3 + 1] = from[x * 4 + 1], to[x * 3 + 2] = from[x * 4 + 2];
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        error = "screenshot: cannot write '" + path + "'";
        return false;
    }
    return true;
}

} // namespace engine
