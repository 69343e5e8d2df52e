/*
 * Checks that skinned vertices, their normals and the bounds follow the bones, and that rigs which
 * cannot be posed fall back to the bind pose. rig() builds a renderer with two child bones and a
 * single vertex; a test then moves, turns or destroys bones and calls posedVertices, whose results
 * are in the renderer's own space. No frames are run, so the pose has to come from the transforms
 * as they stand at the call.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Skinning.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A renderer at (10, 0, 0) with bones "A" at (0, 1, 0) and "B" at (0, 2, 0) below it, bound where they stand.
// One vertex per row of the table, at (0, 1.5, 0) in mesh space.
struct Rig {
    GameObject* object;
    GameObject* a;
    GameObject* b;
    SkinnedMeshRenderer* renderer;
};

Rig rig(Scene& scene, BoneWeight weight) {
    GameObject* o = scene.createObject("Skin");
    // The offset makes a mix-up of world and renderer space visible as an error of 10 along X.
    o->transform().setPosition({10, 0, 0});
    GameObject* a = scene.createObject("A", o);
    GameObject* b = scene.createObject("B", o);
    a->transform().setLocalPosition({0, 1, 0});
    b->transform().setLocalPosition({0, 2, 0});
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 1.5f, 0}};
    mesh->normals = {{0, 0, 1}};
    mesh->boneWeights = {weight};
    // Mesh space to bone space at bind time: the inverse of each bone's place in the mesh.
    mesh->bindPoses = {Mat4::trs({0, -1, 0}, Quat::identity(), Vec3::one()), Mat4::trs({0, -2, 0}, Quat::identity(), Vec3::one())};
    auto* r = o->addComponent<SkinnedMeshRenderer>();
    r->sharedMesh = mesh;
    // The order must match bindPoses: entry 0 of both belongs to A, entry 1 to B, and the vertex's
    // bone numbers index the two lists alike.
    r->bones = {Ref<GameObject>(a), Ref<GameObject>(b)};
    return {o, a, b, r};
}

// Unused slots name bone 0 with weight 0 and so add nothing. The weights are stored as given,
// which lets the rows below pass sums other than 1.
BoneWeight on(uint32_t b0, float w0, uint32_t b1 = 0, float w1 = 0) {
    BoneWeight w;
    w.bone = {b0, b1, 0, 0};
    w.weight = {w0, w1, 0, 0};
    return w;
}

}  // namespace

TEST(Skinning, VerticesFollowTheirWeightedBones) {
    enum Change { Rest, MoveA, TurnA, MoveBoth, DestroyA };
    struct Row {
        const char* what;
        BoneWeight weight;
        Change change;
        Vec3 expected;  // in the renderer's space
    };
    // MoveBoth shifts A by 2 and B by 1 along X, so equal halves give 0.5 * 2 + 0.5 * 1 = 1.5.
    // Weights of 2 and 2 would give 6 without normalising. With A destroyed, its half stays at 0
    // and B adds 0.5 * 1 = 0.5.
    const Row rows[] = {
        {"bones at rest give the bind pose", on(0, 0.5f, 1, 0.5f), Rest, {0, 1.5f, 0}},
        {"a vertex on one bone moves with it", on(0, 1), MoveA, {3, 1.5f, 0}},
        {"a vertex on one bone turns with it", on(0, 1), TurnA, {-0.5f, 1, 0}},
        {"half on each of two bones lands between them", on(0, 0.5f, 1, 0.5f), MoveBoth, {1.5f, 1.5f, 0}},
        {"weights summing to 4 are normalised", on(0, 2, 1, 2), MoveBoth, {1.5f, 1.5f, 0}},
        {"weights summing to 0.5 are normalised", on(0, 0.25f, 1, 0.25f), MoveBoth, {1.5f, 1.5f, 0}},
        {"a destroyed bone holds its bind pose", on(0, 0.5f, 1, 0.5f), DestroyA, {0.5f, 1.5f, 0}},
        {"a bone index past the list holds the bind pose", on(5, 1), MoveBoth, {0, 1.5f, 0}},
        {"a vertex without weight stays", on(0, 0), MoveBoth, {0, 1.5f, 0}},
    };
    for (const Row& row : rows) {
        // A new world for each row keeps moved or destroyed bones out of the next one.
        TestWorld w;
        Rig r = rig(w.scene(), row.weight);
        switch (row.change) {
            case Rest: break;
            case MoveA: r.a->transform().setLocalPosition({3, 1, 0}); break;
            // A quarter turn about Z (left-handed): the vertex half a metre above A goes to A's -X side.
            case TurnA: r.a->transform().setLocalRotation(Quat::angleAxis(90, {0, 0, 1})); break;
            case MoveBoth:
                r.a->transform().setLocalPosition({2, 1, 0});
                r.b->transform().setLocalPosition({1, 2, 0});
                break;
            case DestroyA:
                r.b->transform().setLocalPosition({1, 2, 0});
                // Destroyed at once rather than at the end of a frame, so the renderer's reference
                // is already dead when the vertices are posed.
                w.scene().destroyImmediate(r.a);
                break;
        }
        SkinnedVertices v = posedVertices(*r.renderer);
        ASSERT_EQ(v.positions.size(), 1u);
        EXPECT_NEAR(v.positions[0].x, row.expected.x, 1e-4f) << row.what;
        EXPECT_NEAR(v.positions[0].y, row.expected.y, 1e-4f) << row.what;
        EXPECT_NEAR(v.positions[0].z, row.expected.z, 1e-4f) << row.what;
        // Normals have to come out at unit length whatever the weights sum to.
        EXPECT_NEAR(v.normals[0].length(), 1.0f, 1e-4f) << row.what;
    }
}

TEST(Skinning, MovingTheRendererMovesNothingInItsOwnSpace) {
    TestWorld w;
    Rig r = rig(w.scene(), on(0, 1));
    // The bones are children and travel with the renderer, so their places relative to it, and
    // with them the vertex, stay the same.
    r.object->transform().setPosition({-4, 2, 7});
    r.object->transform().setRotation(Quat::angleAxis(30, Vec3::up()));
    SkinnedVertices v = posedVertices(*r.renderer);
    EXPECT_NEAR((v.positions[0] - Vec3{0, 1.5f, 0}).length(), 0.0f, 1e-4f);
}

TEST(Skinning, BrokenRigsDrawInTheirBindPoseWithOneWarning) {
    TestWorld w;
    Rig r = rig(w.scene(), on(0, 1));
    r.a->transform().setLocalPosition({3, 1, 0});
    w.scene().destroyImmediate(r.a);
    // Posing five times would log five warnings if each call reported the missing bone; the count
    // of one shows that it is said once.
    for (int i = 0; i < 5; ++i) posedVertices(*r.renderer);
    EXPECT_EQ(w.log().count("lacks bones"), 1);

    Rig big = rig(w.scene(), on(0, 1));
    // If the oversized rig were skinned after all, the vertex would land at x = 3; the bind pose
    // leaves it at 0.
    big.a->transform().setLocalPosition({3, 1, 0});
    while (big.renderer->bones.size() <= SkinnedMeshRenderer::kMaxBones) big.renderer->bones.push_back(Ref<GameObject>(big.b));
    std::vector<Mat4> matrices;
    // Past the bone limit the call returns false and leaves the caller's vector empty, and the
    // repeats add no second warning.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(big.renderer->boneMatrices(matrices));
    EXPECT_TRUE(matrices.empty());
    EXPECT_EQ(w.log().count("more than 128"), 1);
    EXPECT_NEAR(posedVertices(*big.renderer).positions[0].x, 0.0f, 1e-5f);
    Bounds b = big.renderer->localBounds();
    // The bounds fall back as well: they centre on the lone vertex's bind height of 1.5.
    EXPECT_NEAR(b.center.y, 1.5f, 1e-5f);
}

TEST(Skinning, BoundsFollowThePose) {
    TestWorld w;
    Rig r = rig(w.scene(), on(0, 1));
    r.a->transform().setLocalPosition({3, 1, 0});
    // The only vertex hangs wholly on A, so moving A by 3 moves the centre of the bounds by 3.
    EXPECT_NEAR(r.renderer->localBounds().center.x, 3.0f, 1e-4f);
}
