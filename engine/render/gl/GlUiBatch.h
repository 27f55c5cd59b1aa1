#pragma once
// Textured, coloured quads gathered into one draw: UI rects and glyphs, and the glyphs of the 3D
// labels drawn one after another. Quads that share a key (texture, alpha-only sampling, clip rect) join the
// open batch; the caller binds the program and state, then Draw sends what is held.
#include <cstddef>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderStats.h"

namespace engine {

struct Color;

class GlUiBatch {
public:
    struct Key {
        unsigned texture = 0;
        bool alphaOnly = true;
        bool clipped = false;
        int clip[4] = {0, 0, 0, 0};
        bool operator==(const Key&) const = default;
    };

    // The most quads one draw call takes (16-bit indices).
    static constexpr std::size_t MaxQuads = 4096;

    // Needs the renderer's current context.
    GlUiBatch();
    ~GlUiBatch();
    GlUiBatch(const GlUiBatch&) = delete;
    GlUiBatch& operator=(const GlUiBatch&) = delete;

    // Whether a quad of `key` joins the open batch.
    bool Continues(const Key& key) const { return open && key == openKey; }
    void Open(const Key& key) {
        openKey = key;
        open = true;
    }
    void Close() { open = false; }
    const Key& key() const { return openKey; }

    bool empty() const { return vertices.empty(); }
    bool full() const { return vertices.size() >= MaxQuads * 4; }
    // Corners clockwise from the bottom-left, as the rect's are; uv spans the rect. On the
    // plane z = 0, or anywhere (world-space labels).
    void Push(const Vector2 (&corners)[4], const Rect& uv, const Color& color);
    void Push(const Vector3 (&corners)[4], const Rect& uv, const Color& color);
    // Draws every held quad with the bound program, `model` as the model matrix, in as many
    // calls as it takes; empties the batch and returns the calls.
    int Draw(const Matrix4x4& model, RenderStats& stats);
    void Clear() { vertices.clear(); }

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };

    std::vector<Vertex> vertices;
    Key openKey;
    bool open = false;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
};

} // namespace engine
