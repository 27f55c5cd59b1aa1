/*
 * Keeps an Entry of GL objects for each mesh id and refills its buffers when the mesh's version
 * differs from the stored one. Get finds or makes the entry, lets Upload build the vertex array
 * once and fill the buffers, and stamps the frame that Prune later compares. Entries own their GL
 * names without a destructor, so they go through Release before they leave the map. Uploads and
 * deletions need the context to be current.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <GLES3/gl3.h>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

GlMeshCache::~GlMeshCache() {
    Clear();
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh, std::int64_t frame, bool& uploaded) {
    // A mesh seen for the first time gets an entry with version 0, so it is uploaded as long as
    // its own version is not 0. The returned reference survives later insertions but not a Prune
    // or Clear that removes the entry.
    Entry& e = entries[mesh.id()];
    uploaded = e.version != mesh.version();
    if (uploaded) Upload(mesh, e);
    e.lastUsed = frame;
    return e;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vertexBuffer);
        glGenBuffers(1, &e.indexBuffer);
        // The layout is recorded in the vertex array once; later uploads replace buffer contents
        // under the same names, so it stays valid.
        glBindVertexArray(e.vao);
        constexpr GLsizei Stride = 8 * sizeof(float);
        glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
        glEnableVertexAttribArray(GlAttribute::Position);
        glVertexAttribPointer(GlAttribute::Position, 3, GL_FLOAT, GL_FALSE, Stride, nullptr);
        glEnableVertexAttribArray(GlAttribute::Normal);
        glVertexAttribPointer(GlAttribute::Normal, 3, GL_FLOAT, GL_FALSE, Stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(GlAttribute::Uv);
        glVertexAttribPointer(GlAttribute::Uv, 2, GL_FLOAT, GL_FALSE, Stride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
        // Per-instance inputs; the colour array is switched on only for draws that carry colours.
        glBindBuffer(GL_ARRAY_BUFFER, colorBuffer);
        // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at this moment, so
        // each bind has to come before the pointers that read from it.
        glVertexAttribPointer(GlAttribute::Color, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glVertexAttribDivisor(GlAttribute::Color, 1);
        glBindBuffer(GL_ARRAY_BUFFER, matrixBuffer);
        for (unsigned column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(GlAttribute::Model + column);
            // A mat4 input takes four vec4 locations; column 2 starts at byte 32 of the 64 each
            // instance uses, and the divisor 1 moves on once per instance instead of per vertex.
            glVertexAttribPointer(GlAttribute::Model + column, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                                  reinterpret_cast<const void*>(column * 4 * sizeof(float)));
            glVertexAttribDivisor(GlAttribute::Model + column, 1);
        }
        // The index buffer binding belongs to the vertex array, so this has to happen while e.vao
        // is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
    } else {
        glBindVertexArray(e.vao);
    }

    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uv();
    // A channel whose count does not match the positions is ignored.
    bool hasNormals = normals.size() == positions.size(), hasUvs = uvs.size() == positions.size();
    vertexStaging.resize(positions.size() * 8);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Eight floats per vertex: vertex 2 starts at float 16, its normal at 19 and its uv at 22,
        // matching the offsets given to the vertex array.
        float* v = &vertexStaging[i * 8];
        v[0] = positions[i].x, v[1] = positions[i].y, v[2] = positions[i].z;
        Vector3 n = hasNormals ? normals[i] : Vector3::Up();
        v[3] = n.x, v[4] = n.y, v[5] = n.z;
        v[6] = hasUvs ? uvs[i].x : 0.0f, v[7] = hasUvs ? uvs[i].y : 0.0f;
    }
    glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexStaging.size() * sizeof(float)),
                 vertexStaging.data(), GL_STATIC_DRAW);

    const auto& indices = mesh.triangles();
    e.indexCount = static_cast<int>(indices.size());
    // With 65535 vertices the highest index is 65534, which fits 16 bits and stays clear of
    // 0xFFFF, the value fixed-index primitive restart uses.
    if (positions.size() <= 0xFFFF) {
        indexStaging.assign(indices.begin(), indices.end());
        e.indexType = GL_UNSIGNED_SHORT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indexStaging.size() * sizeof(std::uint16_t)),
                     indexStaging.data(), GL_STATIC_DRAW);
    } else {
        e.indexType = GL_UNSIGNED_INT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    // Unbound so that a later index buffer bind elsewhere cannot replace the one recorded here.
    glBindVertexArray(0);
    e.version = mesh.version();
}

void GlMeshCache::Release(Entry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vertexBuffer) glDeleteBuffers(1, &e.vertexBuffer);
    if (e.indexBuffer) glDeleteBuffers(1, &e.indexBuffer);
    e = Entry{};
}

void GlMeshCache::Prune(std::int64_t oldestFrame) {
    // The iterator moves on in one branch or the other, as erase already returns the next element.
    for (auto it = entries.begin(); it != entries.end();)
        if (it->second.lastUsed < oldestFrame) {
            Release(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
}

void GlMeshCache::Clear() {
    for (auto& [id, e] : entries)
        Release(e);
    entries.clear();
}

} // namespace engine
