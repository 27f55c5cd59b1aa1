/*
 * Drains GL's error flags into a running count and logs the first one together with the caller's
 * description of the place; until Clear, later errors only raise the count.
 */
#include "engine/render/gl/GlErrorCheck.h"

#include <GLES3/gl3.h>

#include "engine/core/Log.h"

namespace engine {

const char* GlErrorCheck::Name(unsigned code) {
    switch (code) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return "unknown GL error";
    }
}

bool GlErrorCheck::Check(const char* where) {
    if (!enabled) return true;
    bool clean = true;
    // A lost context can report errors forever; a few reads are enough to drain real ones.
    for (int i = 0; i < 8; ++i) {
        GLenum code = glGetError();
        if (code == GL_NO_ERROR) break;
        clean = false;
        // The old count is tested, so when one call drains three flags on a fresh checker, one
        // line is logged and the count ends at 3.
        if (errors++ == 0) {
            firstError = std::string(Name(code)) + " after " + where;
            Log::Error("GlRenderBackend", firstError + " (later GL errors are only counted)");
        }
    }
    return clean;
}

void GlErrorCheck::Clear() {
    errors = 0;
    firstError.clear();
}

} // namespace engine
