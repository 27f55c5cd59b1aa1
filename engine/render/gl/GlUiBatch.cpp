/*
 * Gathers quads on the CPU, four vertices each, and draws them as indexed triangles. The index
 * pattern is the same for every quad, so the constructor fills that buffer once and Draw uploads
 * vertices only. Quads are drawn in the order they were pushed. Draw empties the vertices but
 * leaves the open key alone, so opening and closing a batch stays with the caller.
 */
#include "engine/render/gl/GlUiBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

GlUiBatch::GlUiBatch() {
    // Position, uv and colour per vertex; the model matrix is a constant attribute.
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // The vertex array records the attribute layout set below, and later the index buffer binding,
    // so Draw has only to bind it.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    constexpr GLsizei Stride = sizeof(Vertex);
    glEnableVertexAttribArray(GlAttribute::Position);
    glVertexAttribPointer(GlAttribute::Position, 3, GL_FLOAT, GL_FALSE, Stride, nullptr);
    glEnableVertexAttribArray(GlAttribute::Uv);
    glVertexAttribPointer(GlAttribute::Uv, 2, GL_FLOAT, GL_FALSE, Stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(GlAttribute::Color);
    glVertexAttribPointer(GlAttribute::Color, 4, GL_FLOAT, GL_FALSE, Stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    std::vector<std::uint16_t> indices;
    indices.reserve(MaxQuads * 6);
    for (std::size_t q = 0; q < MaxQuads; ++q) {
        // The highest index is 4095 * 4 + 3 = 16383, which fits 16 bits. Quad 1 gives 4, 5, 6 and
        // 4, 6, 7.
        auto v = static_cast<std::uint16_t>(q * 4);
        indices.insert(indices.end(),
                       {v, static_cast<std::uint16_t>(v + 1), static_cast<std::uint16_t>(v + 2), v,
                        static_cast<std::uint16_t>(v + 2), static_cast<std::uint16_t>(v + 3)});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Unbound only after the index buffer is attached; the other way round the vertex array would
    // not remember it.
    glBindVertexArray(0);
    vertices.reserve(MaxQuads * 4);
}

GlUiBatch::~GlUiBatch() {
    const GLuint buffers[] = {vertexBuffer, indexBuffer};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

void GlUiBatch::Push(const Vector2 (&corners)[4], const Rect& uv, const Color& color) {
    const Vector3 placed[4] = {{corners[0].x, corners[0].y, 0},
                               {corners[1].x, corners[1].y, 0},
                               {corners[2].x, corners[2].y, 0},
                               {corners[3].x, corners[3].y, 0}};
    Push(placed, uv, color);
}

void GlUiBatch::Push(const Vector3 (&corners)[4], const Rect& uv, const Color& color) {
    // Follows the corner order bottom-left, top-left, top-right, bottom-right.
    const float u[4] = {uv.x, uv.x, uv.xMax(), uv.xMax()};
    const float v[4] = {uv.y, uv.yMax(), uv.yMax(), uv.y};
    for (int i = 0; i < 4; ++i)
        vertices.push_back(
            Vertex{corners[i].x, corners[i].y, corners[i].z, u[i], v[i], color.r, color.g, color.b, color.a});
}

int GlUiBatch::Draw(const Matrix4x4& model, RenderStats& stats) {
    int calls = 0;
    glBindVertexArray(vertexArray);
    // The matrix takes four attribute locations in a row, one column each. No array is enabled for
    // them, so every vertex reads these constants.
    for (unsigned column = 0; column < 4; ++column)
        glVertexAttrib4fv(GlAttribute::Model + column, &model.m[column * 4]);
    // The vertex array does not hold this binding, and glBufferData below writes to whatever is
    // bound.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // One label can outgrow a batch: it draws in pieces.
    for (std::size_t first = 0; first < vertices.size(); first += MaxQuads * 4) {
        // With 5000 quads, 20000 vertices, the first piece takes 16384 and the second 3616, which
        // is 904 quads and 5424 indices.
        std::size_t count = std::min(vertices.size() - first, MaxQuads * 4);
        // New storage for each piece, so data an earlier call still reads is not overwritten.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), &vertices[first],
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        ++calls;
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(count / 2);
    }
    glBindVertexArray(0);
    vertices.clear();
    return calls;
}

} // namespace engine
