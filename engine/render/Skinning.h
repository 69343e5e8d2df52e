#pragma once
// The CPU form of skinning: the posed positions and normals of a skinned mesh for given bone matrices, with the
// weights normalised as the GPU back end normalises them. Used by tests, headless runs and renderer bounds.
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class SkinnedMeshRenderer;

struct SkinnedVertices {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // empty when the mesh has none
};

// A vertex's four influences with weights scaled to sum to 1 (negative weights count as 0). All zero: the
// vertex follows no bone.
BoneWeight normalizedWeights(const BoneWeight& w);

// `bones[i]` for bone index i; an index past the list counts as the identity, as does a vertex with no weight.
void skinVertices(const Mesh& mesh, const std::vector<Mat4>& bones, SkinnedVertices& out);

// The renderer's mesh as it draws this frame, in the renderer's local space.
SkinnedVertices posedVertices(const SkinnedMeshRenderer& renderer);

}  // namespace engine
