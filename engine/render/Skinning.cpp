/*
 * Poses a mesh on the CPU by blending each vertex's bone matrices by weight. posedVertices asks
 * the renderer for the matrices and falls back to the mesh's own arrays when there are none.
 * skinVertices starts from a copy of those arrays, so whatever it skips keeps its bind pose.
 */
#include "engine/render/Skinning.h"

#include <algorithm>

#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

Mat4 blend(const BoneWeight& w, const std::vector<Mat4>& bones) {
    Mat4 m{};
    for (size_t k = 0; k < 4; ++k) {
        if (w.weight[k] <= 0) continue;
        const Mat4& b = w.bone[k] < bones.size() ? bones[w.bone[k]] : Mat4::identity();
        // With weights that sum to 1, the weighted sum of affine matrices is affine too, so the
        // result can be used like a single bone's matrix.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) m.m[size_t(c)][size_t(r)] += b.m[size_t(c)][size_t(r)] * w.weight[k];
    }
    return m;
}

}  // namespace

BoneWeight normalizedWeights(const BoneWeight& w) {
    BoneWeight n = w;
    float sum = 0;
    for (float& x : n.weight) {
        x = std::max(x, 0.0f);
        sum += x;
    }
    // Weights {2, 1, 1, -4} become {0.5, 0.25, 0.25, 0}; the test on the sum keeps an all-zero
    // vertex from dividing by zero.
    for (float& x : n.weight) x = sum > 0 ? x / sum : 0.0f;
    return n;
}

void skinVertices(const Mesh& mesh, const std::vector<Mat4>& bones, SkinnedVertices& out) {
    out.positions = mesh.positions;
    out.normals = mesh.normals;
    if (mesh.boneWeights.size() != mesh.positions.size()) return;
    const bool normals = out.normals.size() == out.positions.size();
    for (size_t v = 0; v < mesh.positions.size(); ++v) {
        BoneWeight w = normalizedWeights(mesh.boneWeights[v]);
        if (w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3] <= 0) continue;
        Mat4 m = blend(w, bones);
        out.positions[v] = m.transformPoint(mesh.positions[v]);
        if (normals) out.normals[v] = m.transformDirection(mesh.normals[v]).normalized();
    }
}

SkinnedVertices posedVertices(const SkinnedMeshRenderer& renderer) {
    SkinnedVertices out;
    if (!renderer.sharedMesh) return out;
    std::vector<Mat4> bones;
    if (renderer.boneMatrices(bones)) {
        skinVertices(*renderer.sharedMesh, bones, out);
    } else {
        out.positions = renderer.sharedMesh->positions;
        out.normals = renderer.sharedMesh->normals;
    }
    return out;
}

}  // namespace engine
