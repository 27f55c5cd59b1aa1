#pragma once
// GPU copies of meshes: one vertex buffer (position, normal, uv interleaved), one index buffer and
// one vertex array per mesh, uploaded on first use and again only when the mesh's version
// changed. Each vertex array also reads the shared per-instance buffers (model matrix, colour),
// so an instanced draw needs no set-up beyond filling them. Meshes unused for a while are dropped
// (a mesh object gives no notice when it dies); using one again uploads it again.
// Internal to the GL backend.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;

class GlMeshCache {
public:
    struct Entry {
        unsigned vao = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        unsigned indexType = 0;
        int indexCount = 0;
        std::uint32_t version = 0;
        std::int64_t lastUsed = 0;
    };

    GlMeshCache(unsigned instanceMatrices, unsigned instanceColors)
        : matrixBuffer(instanceMatrices), colorBuffer(instanceColors) {}
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh's buffers, uploaded when needed; `uploaded` tells whether this call uploaded.
    const Entry& Get(const Mesh& mesh, std::int64_t frame, bool& uploaded);
    // Drops meshes not used since `oldestFrame`.
    void Prune(std::int64_t oldestFrame);
    void Clear();
    std::size_t size() const { return entries.size(); }

private:
    void Upload(const Mesh& mesh, Entry& e);
    static void Release(Entry& e);

    unsigned matrixBuffer;
    unsigned colorBuffer;
    std::unordered_map<std::uint32_t, Entry> entries;
    // Reused staging for the interleaved vertices and narrowed indices.
    std::vector<float> vertexStaging;
    std::vector<std::uint16_t> indexStaging;
};

} // namespace engine
