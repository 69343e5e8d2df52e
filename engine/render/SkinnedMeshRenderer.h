#pragma once
// A skinned mesh with its bones (bone i is the object that bone index i of the mesh's weights names). Each
// vertex follows up to four weighted bones; bone i's matrix is the inverse of this object's world matrix times
// bone i's world matrix times the mesh's bind pose i. A missing or destroyed bone holds its bind pose; a mesh
// with more than kMaxBones bones draws in its bind pose. Each of those logs one warning per renderer.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    // The most bones a mesh may use, on the CPU and in the GPU back end alike.
    static constexpr size_t kMaxBones = 128;

    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<GameObject>> bones;
    Ref<GameObject> rootBone;

    // This frame's bone matrices, mesh space at bind time to this object's local space. False (and `out`
    // empty) when the mesh draws in its bind pose: no mesh, no weights or bind poses, or too many bones.
    bool boneMatrices(std::vector<Mat4>& out) const;
    // The posed mesh's box in this object's local space (the bind-pose box when it draws unposed).
    Bounds localBounds() const;

private:
    // The bones and every object above them, parents first, so each world matrix is its parent's times one
    // local matrix; rebuilt when a bone or a parent changes.
    struct ChainLink {
        Ref<GameObject> object;
        int parent;  // index in chain_, -1 for the top
    };
    bool chainValid() const;
    void buildChain() const;
    mutable std::vector<ChainLink> chain_;
    mutable std::vector<int> boneLink_;  // per bone: index in chain_, -1 when missing
    mutable std::vector<Mat4> world_;
    mutable bool warnedMissing_ = false, warnedLimit_ = false;
};

}  // namespace engine
