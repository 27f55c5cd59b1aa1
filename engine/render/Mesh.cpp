/*
 * Builds and checks triangle geometry. A primitive's build function collects corners and indices
 * in a Builder, which passes them to a new mesh through the ordinary setters; the static accessors
 * keep the result, so later calls return the same mesh. Setters bump the version and constructors
 * take a fresh id, so a reader can notice changes. Positions must be set before indices, which are
 * checked against them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/UnownedHandle.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

std::uint32_t nextMeshId = 1;

// Collects the channels of a primitive before it becomes an immutable mesh.
struct Builder {
    // Vertex() appends to all three channels together, so one index selects the same corner in
    // each.
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }

    // A flat square of side 1 centred at `center`. `across` and `up` span it as seen from the
    // front; they must satisfy Cross(up, across) == normal so the winding comes out clockwise.
    void Square(const Vector3& center, const Vector3& across, const Vector3& up, const Vector3& normal) {
        // s runs along across and t along up, both from 0 to 1, and they double as the texture
        // coordinate: corner(0, 1) is the top left, with uv (0, 1).
        auto corner = [&](float s, float t) {
            return Vertex(center + across * (s - 0.5f) + up * (t - 0.5f), normal, Vector2{s, t});
        };
        std::uint32_t v0 = corner(0, 0), v1 = corner(0, 1), v2 = corner(1, 1), v3 = corner(1, 0);
        // Both triangles share the diagonal v0-v2. In the first, the edges from v0 are up and up +
        // across, whose cross product reduces to Cross(up, across), the normal.
        Triangle(v0, v1, v2);
        Triangle(v0, v2, v3);
    }

    // Moves the channels out, so a Builder is good for one mesh. SetVertices has to come before
    // SetTriangles, which would refuse the indices while the mesh has no positions.
    MeshHandle Build(const char* meshName) {
        auto mesh = std::make_shared<Mesh>(meshName);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// Point on the unit-diameter circle in XZ; angle 0 is +z, growing toward +x.
Vector3 Around(float angle) {
    return {0.5f * std::sin(angle), 0.0f, 0.5f * std::cos(angle)};
}

// The faces share no vertices, because a corner needs a different normal on each face it touches:
// 6 * 4 = 24 vertices, 12 triangles.
MeshHandle BuildBox() {
    Builder b;
    const Vector3 up = Vector3::Up(), right = Vector3::Right(), fwd = Vector3::Forward();
    b.Square(fwd * -0.5f, right, up, Vector3::Back());
    b.Square(fwd * 0.5f, Vector3::Left(), up, fwd);
    b.Square(right * 0.5f, fwd, up, right);
    b.Square(right * -0.5f, Vector3::Back(), up, Vector3::Left());
    b.Square(up * 0.5f, right, fwd, up);
    b.Square(up * -0.5f, right, Vector3::Back(), Vector3::Down());
    return b.Build("Box");
}

// The caps have rim vertices of their own, since their normals point along y. With 24 segments the
// side takes 2 * 25 vertices and each cap 1 + 24, 100 in all.
MeshHandle BuildCylinder(int segments) {
    Builder b;
    const float step = 2.0f * Mathf::PI / static_cast<float>(segments);
    // Side: a seam column is duplicated so the texture wraps once around.
    std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
    for (int i = 0; i <= segments; ++i) {
        Vector3 rim = Around(step * static_cast<float>(i));
        Vector3 normal = rim * 2.0f;
        float s = static_cast<float>(i) / static_cast<float>(segments);
        b.Vertex(rim + Vector3{0, -0.5f, 0}, normal, {s, 0});
        b.Vertex(rim + Vector3{0, 0.5f, 0}, normal, {s, 1});
    }
    for (int i = 0; i < segments; ++i) {
        std::uint32_t bottom = first + static_cast<std::uint32_t>(2 * i), top = bottom + 1;
        std::uint32_t nextBottom = bottom + 2, nextTop = bottom + 3;
        // Walking toward lower angles keeps the outside face clockwise.
        b.Triangle(nextBottom, nextTop, top);
        b.Triangle(nextBottom, top, bottom);
    }
    for (float side : {0.5f, -0.5f}) {
        Vector3 normal{0, side > 0 ? 1.0f : -1.0f, 0};
        std::uint32_t center = b.Vertex({0, side, 0}, normal, {0.5f, 0.5f});
        std::uint32_t ring = static_cast<std::uint32_t>(b.positions.size());
        for (int i = 0; i < segments; ++i) {
            Vector3 rim = Around(step * static_cast<float>(i));
            b.Vertex(rim + Vector3{0, side, 0}, normal, {0.5f + rim.x, 0.5f + rim.z});
        }
        for (int i = 0; i < segments; ++i) {
            std::uint32_t a = ring + static_cast<std::uint32_t>(i);
            // The caps wrap to the first rim vertex by modulo instead of adding a seam column,
            // since their uv does not jump there: with 24 segments, i = 23 gives 0.
            std::uint32_t c = ring + static_cast<std::uint32_t>((i + 1) % segments);
            if (side > 0)
                b.Triangle(center, a, c);
            else
                b.Triangle(center, c, a);
        }
    }
    return b.Build("Cylinder");
}

// Rows run from the pole at +y (j = 0) to the one at -y, each with a duplicated seam column: 16
// rings and 24 segments give 17 * 25 = 425 vertices.
MeshHandle BuildSphere(int rings, int segments) {
    Builder b;
    const int columns = segments + 1;
    for (int j = 0; j <= rings; ++j) {
        float polar = Mathf::PI * static_cast<float>(j) / static_cast<float>(rings);
        for (int i = 0; i <= segments; ++i) {
            float azimuth = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            Vector3 normal{std::sin(polar) * std::sin(azimuth), std::cos(polar),
                           std::sin(polar) * std::cos(azimuth)};
            b.Vertex(normal * 0.5f, normal,
                     {static_cast<float>(i) / static_cast<float>(segments),
                      1.0f - static_cast<float>(j) / static_cast<float>(rings)});
        }
    }
    auto at = [columns](int i, int j) { return static_cast<std::uint32_t>(j * columns + i); };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            std::uint32_t v0 = at(i + 1, j + 1), v1 = at(i + 1, j), v2 = at(i, j), v3 = at(i, j + 1);
            // The rows at the poles collapse to a point: skip the triangle that would be empty.
            if (j != 0) b.Triangle(v0, v1, v2);
            if (j != rings - 1) b.Triangle(v0, v2, v3);
        }
    return b.Build("Sphere");
}

MeshHandle BuildPlane() {
    Builder b;
    b.Square(Vector3::Zero(), Vector3::Right(), Vector3::Forward(), Vector3::Up());
    return b.Build("Plane");
}

MeshHandle BuildQuad() {
    Builder b;
    b.Square(Vector3::Zero(), Vector3::Right(), Vector3::Up(), Vector3::Back());
    return b.Build("Quad");
}

// Primitives live as long as the process (never freed, so nothing drawn at exit outlives them),
// and the handles given out do not count references: every renderer of a track copies one.
MeshHandle Kept(MeshHandle mesh) {
    // The list may reallocate as it grows, but that moves only the handles, so the mesh addresses
    // already given out stay valid.
    static auto& kept = *new std::vector<MeshHandle>();
    kept.push_back(std::move(mesh));
    return UnownedHandle(kept.back().get());
}

// Parameterised primitives are few in practice; a short list keyed by their parameters will do.
MeshHandle Cached(std::vector<std::pair<long, MeshHandle>>& cache, long key, MeshHandle (*build)(int, int),
                  int a, int c) {
    // build runs only on a miss. The key has to tell apart the (a, c) pairs used with this cache,
    // or a caller would get a mesh of another shape.
    for (auto& [k, mesh] : cache)
        if (k == key) return mesh;
    cache.emplace_back(key, Kept(build(a, c)));
    return cache.back().second;
}

} // namespace

Mesh::Mesh() : meshId(nextMeshId++) {}
Mesh::Mesh(std::string meshName) : name(std::move(meshName)), meshId(nextMeshId++) {}
// The version is not copied: it starts at 1 again, under the copy's new id.
Mesh::Mesh(const Mesh& other)
    : name(other.name), positions(other.positions), normalList(other.normalList), uvList(other.uvList),
      indices(other.indices), meshBounds(other.meshBounds), meshId(nextMeshId++) {}

void Mesh::SetVertices(std::vector<Vector3> values) {
    positions = std::move(values);
    RecalculateBounds();
    ++meshVersion;
}

void Mesh::SetNormals(std::vector<Vector3> values) {
    normalList = std::move(values);
    ++meshVersion;
}

void Mesh::SetUVs(std::vector<Vector2> values) {
    uvList = std::move(values);
    ++meshVersion;
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> values) {
    if (values.size() % 3 != 0) {
        Log::Error("Mesh", "'" + name + "': the index count " + std::to_string(values.size()) +
                               " is not a multiple of 3");
        return false;
    }
    // The whole list is checked before anything is stored, so a refusal leaves the old indices and
    // version in place. With 4 vertices, 3 is the highest index accepted; an empty list passes and
    // removes the triangles.
    for (std::uint32_t index : values)
        if (index >= positions.size()) {
            Log::Error("Mesh", "'" + name + "': index " + std::to_string(index) + " is out of bounds for " +
                                   std::to_string(positions.size()) + " vertices");
            return false;
        }
    indices = std::move(values);
    ++meshVersion;
    return true;
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        meshBounds = Bounds{};
        return;
    }
    // Starting from a vertex rather than from zero keeps the origin out of the box: x values 2 and
    // 5 give 2 to 5, not 0 to 5.
    Vector3 lo = positions[0], hi = positions[0];
    for (const Vector3& p : positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    meshBounds = Bounds::FromMinMax(lo, hi);
}

MeshHandle Mesh::Box() {
    static const MeshHandle mesh = Kept(BuildBox());
    return mesh;
}

MeshHandle Mesh::Cylinder(int segments) {
    static auto& cache = *new std::vector<std::pair<long, MeshHandle>>();
    // Clamping before the lookup lets out-of-range requests share an entry: 1 and 3 both give the
    // 3-segment mesh.
    segments = std::clamp(segments, 3, 256);
    return Cached(
        cache, segments, [](int s, int) { return BuildCylinder(s); }, segments, 0);
}

MeshHandle Mesh::Sphere(int rings, int segments) {
    static auto& cache = *new std::vector<std::pair<long, MeshHandle>>();
    rings = std::clamp(rings, 2, 128);
    segments = std::clamp(segments, 3, 256);
    // segments is at most 256, below the factor 1000, so two different pairs cannot share a key:
    // 16 rings and 24 segments give 16024.
    return Cached(cache, rings * 1000L + segments, BuildSphere, rings, segments);
}

MeshHandle Mesh::Plane() {
    static const MeshHandle mesh = Kept(BuildPlane());
    return mesh;
}

MeshHandle Mesh::Quad() {
    static const MeshHandle mesh = Kept(BuildQuad());
    return mesh;
}

} // namespace engine
