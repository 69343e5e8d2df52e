/*
 * Turns the bones' current transforms into the matrices that move a mesh's vertices. boneMatrices
 * checks the cached parent-first chain with chainValid, rebuilds it through buildChain when the
 * hierarchy has changed, then fills world_ in one forward pass and derives each bone's matrix from
 * it. localBounds takes the same path through posedVertices. The caches are mutable and filled
 * inside const calls, so two threads must not query one renderer at once.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Skinning.h"

namespace engine {

bool SkinnedMeshRenderer::chainValid() const {
    if (boneLink_.size() != bones.size()) return false;
    for (const ChainLink& link : chain_) {
        GameObject* o = link.object.get();
        if (!o) return false;
        Transform* parent = o->transform().parent();
        // Parents precede children, so the parent's object was already found alive earlier in this
        // loop and can be dereferenced.
        if (link.parent < 0 ? parent != nullptr : parent != &chain_[size_t(link.parent)].object->transform()) return false;
    }
    for (size_t i = 0; i < bones.size(); ++i) {
        GameObject* b = bones[i].get();
        if ((boneLink_[i] < 0) != (b == nullptr)) return false;
        if (b && chain_[size_t(boneLink_[i])].object.get() != b) return false;
    }
    return true;
}

void SkinnedMeshRenderer::buildChain() const {
    chain_.clear();
    boneLink_.assign(bones.size(), -1);
    std::vector<GameObject*> objects;  // same order as chain_
    // Adds `o` after its ancestors; returns its index.
    auto add = [&](auto& self, GameObject* o) -> int {
        auto it = std::find(objects.begin(), objects.end(), o);
        if (it != objects.end()) return int(it - objects.begin());
        Transform* parent = o->transform().parent();
        // The recursion places ancestors first: for bones {knee, hip} under a root, the chain is
        // root 0, hip 1, knee 2, and boneLink_ becomes {2, 1}.
        int p = parent ? self(self, &parent->gameObject()) : -1;
        objects.push_back(o);
        chain_.push_back({Ref<GameObject>(o), p});
        return int(objects.size()) - 1;
    };
    for (size_t i = 0; i < bones.size(); ++i)
        if (GameObject* b = bones[i].get()) boneLink_[i] = add(add, b);
}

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
    if (!chainValid()) buildChain();
    world_.resize(chain_.size());
    for (size_t i = 0; i < chain_.size(); ++i) {
        const Transform& t = chain_[i].object->transform();
        const Mat4 local = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
        world_[i] = chain_[i].parent >= 0 ? world_[size_t(chain_[i].parent)] * local : local;
    }
    const Mat4 toLocal = transform().worldToLocalMatrix();
    bool missing = false;
    out.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        if (boneLink_[i] < 0 || i >= sharedMesh->bindPoses.size()) {
            missing = true;
            out[i] = Mat4::identity();
            continue;
        }
        // Read right to left: bind-time mesh space to bone space, bone to world, world to this
        // object's space.
        out[i] = toLocal * world_[size_t(boneLink_[i])] * sharedMesh->bindPoses[i];
    }
    if (missing && !warnedMissing_)
        Log::warning("Skinned mesh '", gameObject().name(), "' lacks bones: they hold their bind pose");
    warnedMissing_ = warnedMissing_ || missing;
    return true;
}

Bounds SkinnedMeshRenderer::localBounds() const {
    if (!sharedMesh || sharedMesh->positions.empty()) return {};
    SkinnedVertices v = posedVertices(*this);
    // Seeded with a real vertex, so a mesh away from the origin does not get a box stretched to
    // include it.
    Bounds b{v.positions[0], {}};
    for (Vec3 p : v.positions) b.encapsulate(p);
    return b;
}

}  // namespace engine
