#pragma once
// Triangle mesh data: positions, normals, UVs, indices split into sub-meshes (one per material slot), and
// optional skin weights. Plain data; the back end uploads it when it first draws it or when `revision` changes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Axis-aligned box given by its centre and full size, in the mesh's local space (metres).
struct Bounds {
    Vec3 center;
    Vec3 size;

    Vec3 extents() const { return size * 0.5f; }
    Vec3 min() const { return center - extents(); }
    Vec3 max() const { return center + extents(); }
    bool contains(Vec3 p) const;
    // Grows the box to hold `p`.
    void encapsulate(Vec3 p);
    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
};

// A run of `indices` drawn with one material slot.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

// Up to four bone influences of one vertex (bone indices into the skinned renderer's bone list).
struct BoneWeight {
    std::array<uint32_t, 4> bone{};
    std::array<float, 4> weight{};
};

class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // empty or one per position
    std::vector<Vec2> uvs;      // empty or one per position
    std::vector<uint32_t> indices;  // triangles, three per face
    std::vector<SubMesh> subMeshes;  // empty: all indices are one sub-mesh
    std::vector<BoneWeight> boneWeights;  // empty or one per position
    std::vector<Mat4> bindPoses;          // per bone: mesh space to bone space at bind time
    // Bumped by whoever edits the arrays after the mesh was first drawn, so the back end uploads it again.
    uint64_t revision = 0;

    // Box around all positions (zero box for an empty mesh).
    Bounds bounds() const;
    size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    // The sub-mesh at `i`; with no sub-meshes listed, index 0 is the whole index array.
    SubMesh subMesh(size_t i) const;
    size_t triangleCount() const { return indices.size() / 3; }
    // Smooth normals from the triangles (area weighted).
    void recalculateNormals();
    // True when indices are in range, counts match and sub-meshes lie inside the index array.
    bool valid() const;
    void markChanged() { ++revision; }
};

}  // namespace engine
