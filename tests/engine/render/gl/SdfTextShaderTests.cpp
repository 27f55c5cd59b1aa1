#include <doctest/doctest.h>

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/SdfTextShader.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlProgram.h"

using engine::EglOffscreenContext;
using engine::GlProgram;
using engine::SdfTextShader;

namespace {

// A triangle over the whole target with the outputs the unlit vertex stage gives the text stage.
constexpr const char* CoverTarget = R"(
out vec2 v_UV;
out vec4 v_Color;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = p * 0.5;
    v_Color = vec4(1.0);
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Draws a target covered by one texel of distance `value` and returns the alpha written.
int AlphaFor(const GlProgram& program, std::uint8_t value, float alphaOnly) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &value);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glUseProgram(program.id());
    glUniform4f(glGetUniformLocation(program.id(), "_BaseColor"), 1, 1, 1, 1);
    glUniform1i(glGetUniformLocation(program.id(), "_MainTex"), 0);
    glUniform1f(glGetUniformLocation(program.id(), "u_AlphaOnly"), alphaOnly);
    glDisable(GL_BLEND);
    glViewport(0, 0, 4, 4);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::uint8_t pixel[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glDeleteTextures(1, &texture);
    return pixel[3];
}

} // namespace

TEST_CASE("the distance-field text stage links and cuts glyphs at their outline") {
    std::string error;
    auto context = EglOffscreenContext::Create({4, 4, -1}, error);
    // As the other GL tests do: a machine without any GL context says so and skips the checks
    // (a registration-time skip would make a context in every test process, GL or not).
    if (!context) {
        MESSAGE("skipped: no OpenGL ES context can be made here: " << error);
        return;
    }
    auto program = GlProgram::Link(CoverTarget, SdfTextShader::Fragment, "", error);
    REQUIRE_MESSAGE(program, error);

    struct Case {
        std::uint8_t distance;
        int alpha;
    };
    // Far outside, just outside, just inside and deep inside the outline (at 128).
    const Case cases[] = {{0, 0}, {120, 0}, {136, 255}, {255, 255}};
    for (const Case& c : cases) {
        CAPTURE(int(c.distance));
        CHECK(AlphaFor(*program, c.distance, 1.0f) == c.alpha);
    }
    // With u_AlphaOnly off the texture is a colour image: its own alpha (1 for a red-only texture).
    CHECK(AlphaFor(*program, 0, 0.0f) == 255);
    CHECK(glGetError() == GL_NO_ERROR);
}
