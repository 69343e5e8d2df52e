#include "engine/render/MeshShapes.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(MeshShapes, BoxHasItsSizeAndOutwardFacesWoundAsTheBackEndDrawsThem) {
    auto box = MeshShapes::box({2, 4, 6});
    ASSERT_TRUE(box->valid());
    EXPECT_EQ(box->positions.size(), 24u);
    EXPECT_EQ(box->triangleCount(), 12u);
    Bounds b = box->bounds();
    EXPECT_EQ(b.center, Vec3::zero());
    EXPECT_EQ(b.size, (Vec3{2, 4, 6}));
    for (size_t t = 0; t < box->indices.size(); t += 3) {
        Vec3 p0 = box->positions[box->indices[t]], p1 = box->positions[box->indices[t + 1]],
             p2 = box->positions[box->indices[t + 2]];
        Vec3 n = box->normals[box->indices[t]];
        // Seen from outside (looking along -n) the corners run clockwise, which in our left-handed space puts
        // the cross product of the edges along the outward normal.
        EXPECT_GT(dot(cross(p1 - p0, p2 - p0), n), 0) << "triangle " << t / 3;
        EXPECT_GT(dot((p0 + p1 + p2) / 3, n), 0) << "normal points out of the box";
    }
}
