/*
 * Checks the figures a mesh derives from its arrays (bounds, validity, sub-meshes and normals) and
 * that cloned objects share one mesh.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "tests/common/TestWorld.h"

using namespace engine;

TEST(Mesh, BoundsCentreAndSize) {
    Mesh m;
    EXPECT_EQ(m.bounds().size, Vec3{});
    m.positions = {{-1, 0, 2}, {3, 4, 2}, {1, -2, 6}};
    Bounds b = m.bounds();
    // The corners are (-1, -2, 2) and (3, 4, 6): half their sum is the centre, their difference
    // the size.
    EXPECT_EQ(b.center, Vec3(1, 1, 4));
    EXPECT_EQ(b.size, Vec3(4, 6, 4));
    // The far corner itself counts as inside.
    EXPECT_TRUE(b.contains({3, 4, 6}));
    EXPECT_FALSE(b.contains({3.1f, 0, 4}));
}

TEST(Mesh, ValidityCatchesBrokenArrays) {
    Mesh m;
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.indices = {0, 1, 2};
    EXPECT_TRUE(m.valid());
    struct Case {
        const char* what;
        std::function<void(Mesh&)> breakIt;
    } cases[] = {
        {"index out of range", [](Mesh& x) { x.indices[2] = 3; }},
        {"partial triangle", [](Mesh& x) { x.indices.push_back(0); }},
        {"normals count", [](Mesh& x) { x.normals = {{0, 0, 1}}; }},
        {"uv count", [](Mesh& x) { x.uvs = {{0, 0}, {1, 1}}; }},
        {"sub-mesh past the end", [](Mesh& x) { x.subMeshes = {{0, 3}, {3, 3}}; }},
    };
    for (auto& c : cases) {
        // Each case damages its own copy of the valid mesh, so a failure has one cause. The last
        // sub-mesh case, for example, asks for indices 3 to 5 where only 0 to 2 exist.
        Mesh broken = m;
        c.breakIt(broken);
        EXPECT_FALSE(broken.valid()) << c.what;
    }
}

TEST(Mesh, SubMeshesAndNormals) {
    Mesh m;
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.indices = {0, 1, 2};
    // Without a sub-mesh list the whole index array counts as sub-mesh 0; an index past it gives
    // an empty range.
    EXPECT_EQ(m.subMeshCount(), 1u);
    EXPECT_EQ(m.subMesh(0).indexCount, 3u);
    EXPECT_EQ(m.subMesh(1).indexCount, 0u);
    uint64_t rev = m.revision;
    // The edges from the first corner are (0, 1, 0) and (1, 0, 0); their cross product is (0, 0,
    // -1).
    m.recalculateNormals();
    EXPECT_GT(m.revision, rev);
    // Clockwise as seen from -Z: faces the viewer there.
    for (Vec3 n : m.normals) EXPECT_EQ(n, Vec3(0, 0, -1));
}

TEST(MeshFilter, CopiesShareTheMesh) {
    testing_support::TestWorld world;
    auto mesh = std::make_shared<Mesh>();
    auto* go = world.scene().createObject("Wheel");
    go->addComponent<MeshFilter>(mesh);
    auto* copy = world.scene().instantiate(*go);
    EXPECT_EQ(copy->getComponent<MeshFilter>()->mesh(), mesh);
}
