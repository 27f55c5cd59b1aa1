#pragma once
// Triangle geometry: positions, normals, texture coordinates and indices, with its bounds.
// Triangles are wound clockwise seen from their front side (in the left-handed frame,
// Cross(b - a, c - a) points out of the front), so a backend culls counter-clockwise faces.
//
// The procedural primitives are built once and shared: every caller of Mesh::Box() gets the same
// immutable mesh, which lets the pipeline batch everything drawn with it. All of them fit a unit
// box centred on the origin: Box 1 x 1 x 1, Cylinder and Sphere of diameter 1 (the cylinder's axis
// along y, height 1), Plane 1 x 1 in XZ facing +y, Quad 1 x 1 in XY facing -z (toward a camera
// looking along +z).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;
using MeshHandle = std::shared_ptr<const Mesh>;

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string meshName);
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    const std::vector<Vector3>& vertices() const { return positions; }
    const std::vector<Vector3>& normals() const { return normalList; }
    const std::vector<Vector2>& uv() const { return uvList; }
    const std::vector<std::uint32_t>& triangles() const { return indices; }
    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    const Bounds& bounds() const { return meshBounds; }

    // Replacing the positions recomputes the bounds; normals and uvs must match their count to be
    // used (the backend ignores a mismatched channel).
    void SetVertices(std::vector<Vector3> values);
    void SetNormals(std::vector<Vector3> values);
    void SetUVs(std::vector<Vector2> values);
    // Refuses (and logs) a list that is not whole triangles or names a missing vertex.
    bool SetTriangles(std::vector<std::uint32_t> values);
    void RecalculateBounds();

    // Unique per mesh; the version grows on every change so a backend re-uploads only then.
    std::uint32_t id() const { return meshId; }
    std::uint32_t version() const { return meshVersion; }

    static MeshHandle Box();
    // segments around the axis, clamped to [3, 256].
    static MeshHandle Cylinder(int segments = 24);
    // rings from pole to pole (clamped to [2, 128]) and segments around (clamped to [3, 256]).
    static MeshHandle Sphere(int rings = 16, int segments = 24);
    static MeshHandle Plane();
    static MeshHandle Quad();

private:
    std::vector<Vector3> positions;
    std::vector<Vector3> normalList;
    std::vector<Vector2> uvList;
    std::vector<std::uint32_t> indices;
    Bounds meshBounds;
    std::uint32_t meshId;
    std::uint32_t meshVersion = 1;
};

} // namespace engine
