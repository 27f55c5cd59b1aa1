/*
 * Checks the geometry of the shared primitive meshes and the rules a Mesh keeps when its data is
 * set. The first two cases go through the primitives that Mesh hands out, testing their shape and
 * that equal arguments give the same handle. The last two fill small meshes by hand to test
 * refused index lists and bounds worked out from the vertices. Nothing is drawn, so the cases run
 * without a fixture.
 */
#include <doctest/doctest.h>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

using namespace engine;

TEST_CASE("every primitive is well formed, fits the unit box and faces outward") {
    struct Case {
        const char* name;
        MeshHandle mesh;
        Vector3 size;
    };
    for (const Case& c :
         {Case{"box", Mesh::Box(), {1, 1, 1}}, Case{"cylinder", Mesh::Cylinder(12), {1, 1, 1}},
          Case{"sphere", Mesh::Sphere(8, 12), {1, 1, 1}}, Case{"plane", Mesh::Plane(), {1, 0, 1}},
          Case{"quad", Mesh::Quad(), {1, 1, 0}}}) {
        CAPTURE(c.name);
        const Mesh& m = *c.mesh;
        REQUIRE(m.vertexCount() > 0);
        REQUIRE(m.triangleCount() > 0);
        CHECK(m.normals().size() == m.vertexCount());
        CHECK(m.uv().size() == m.vertexCount());
        CHECK(Approximately(m.bounds().center, Vector3::Zero()));
        CHECK(Approximately(m.bounds().size(), c.size, 1e-3f));
        for (const Vector3& n : m.normals())
            CHECK(n.Magnitude() == doctest::Approx(1.0f).epsilon(1e-3));
        const auto& v = m.vertices();
        const auto& idx = m.triangles();
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            // REQUIRE stops the case here, because the next lines read v and the normals through
            // these indices and a bad one would read past the end.
            REQUIRE(idx[t] < v.size());
            REQUIRE(idx[t + 1] < v.size());
            REQUIRE(idx[t + 2] < v.size());
            Vector3 a = v[idx[t]], b = v[idx[t + 1]], d = v[idx[t + 2]];
            // For (0,0,0), (0,1,0), (1,0,0) the edges are (0,1,0) and (1,0,0) and their cross
            // product is (0,0,-1), so the front faces a viewer who looks along +z.
            Vector3 face = Vector3::Cross(b - a, d - a);
            REQUIRE(face.Magnitude() > 1e-6f); // no empty triangles, even at the sphere's poles
            Vector3 normal = m.normals()[idx[t]] + m.normals()[idx[t + 1]] + m.normals()[idx[t + 2]];
            // Clockwise seen from the front: the winding's normal agrees with the vertex normals.
            CHECK(Vector3::Dot(face, normal) > 0);
        }
    }
}

TEST_CASE("primitives are built once and shared") {
    CHECK(Mesh::Box() == Mesh::Box());
    CHECK(Mesh::Quad() == Mesh::Quad());
    CHECK(Mesh::Cylinder(16) == Mesh::Cylinder(16));
    CHECK(Mesh::Cylinder(16) != Mesh::Cylinder(8));
    CHECK(Mesh::Sphere(8, 12) == Mesh::Sphere(8, 12));
    CHECK(Mesh::Sphere(8, 12) != Mesh::Sphere(12, 8));
    // Out-of-range detail is clamped, so it lands on the same shared mesh.
    CHECK(Mesh::Cylinder(1) == Mesh::Cylinder(3));
    CHECK(Mesh::Cylinder(3)->triangleCount() == 3 * 2 + 3 * 2);
    CHECK(Mesh::Box()->triangleCount() == 12);
}

TEST_CASE("a mesh refuses triangles that are not whole or name missing vertices") {
    Mesh m("tri");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    CHECK(m.SetTriangles({0, 1, 2}));
    // Taken after the accepted call, so an equal version below shows that a refused list left the
    // mesh as it was.
    auto version = m.version();
    struct Case {
        const char* what;
        std::vector<std::uint32_t> indices;
        const char* message;
    };
    for (const Case& c :
         {Case{"partial", {0, 1}, "not a multiple of 3"}, Case{"missing", {0, 1, 3}, "out of bounds"}}) {
        CAPTURE(c.what);
        LogCapture log;
        CHECK_FALSE(m.SetTriangles(c.indices));
        CHECK(log.Contains(LogLevel::Error, "[Mesh] 'tri'"));
        CHECK(log.Contains(c.message));
        CHECK(m.triangleCount() == 1);
        CHECK(m.version() == version);
    }
}

TEST_CASE("bounds follow the vertices") {
    Mesh m;
    m.SetVertices({{-1, 0, 2}, {3, -2, 4}});
    // Each axis is taken on its own, so min mixes both vertices: x and z from the first, y from
    // the second.
    CHECK(m.bounds().min() == Vector3{-1, -2, 2});
    CHECK(m.bounds().max() == Vector3{3, 0, 4});
    Mesh copy(m);
    CHECK(copy.id() != m.id());
    CHECK(copy.bounds() == m.bounds());
}
