#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Skinning.h"

namespace engine {

// Bones mostly hang from other bones, so each world matrix is its parent bone's times one local matrix rather
// than a walk up the whole hierarchy.
bool SkinnedMeshRenderer::boneMatrices(std::vector<Mat4>& out) const {
    out.clear();
    if (!sharedMesh || sharedMesh->boneWeights.empty() || bones.empty()) return false;
    if (bones.size() > kMaxBones || sharedMesh->bindPoses.size() > kMaxBones) {
        if (!warnedLimit_)
            Log::warning("Skinned mesh '", gameObject().name(), "' has ", std::max(bones.size(), sharedMesh->bindPoses.size()),
                         " bones, more than ", kMaxBones, ": drawn in its bind pose");
        warnedLimit_ = true;
        return false;
    }
    const size_t n = bones.size();
    parentBone_.resize(n, -2);
    world_.resize(n);
    const Mat4 toLocal = transform().worldToLocalMatrix();
    bool missing = false;
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        GameObject* bone = bones[i].get();
        if (!bone || i >= sharedMesh->bindPoses.size()) {
            missing = true;
            out[i] = Mat4::identity();
            continue;
        }
        const Transform& t = bone->transform();
        Transform* parent = t.parent();
        int& pb = parentBone_[i];
        if (pb < -1 || (pb >= 0 && (size_t(pb) >= i || bones[size_t(pb)].get() != (parent ? &parent->gameObject() : nullptr)))) {
            pb = -1;
            for (size_t j = 0; j < i && parent; ++j)
                if (bones[j].get() == &parent->gameObject()) pb = int(j);
        }
        const Mat4 local = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
        world_[i] = pb >= 0 ? world_[size_t(pb)] * local : (parent ? parent->localToWorldMatrix() * local : local);
        out[i] = toLocal * world_[i] * sharedMesh->bindPoses[i];
    }
    if (missing && !warnedMissing_)
        Log::warning("Skinned mesh '", gameObject().name(), "' lacks bones: they hold their bind pose");
    warnedMissing_ = warnedMissing_ || missing;
    return true;
}

Bounds SkinnedMeshRenderer::localBounds() const {
    if (!sharedMesh || sharedMesh->positions.empty()) return {};
    SkinnedVertices v = posedVertices(*this);
    Bounds b{v.positions[0], {}};
    for (Vec3 p : v.positions) b.encapsulate(p);
    return b;
}

}  // namespace engine
