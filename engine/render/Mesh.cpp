/*
 * Derives boxes, sub-mesh ranges and normals from a mesh's plain arrays, and checks that the
 * arrays agree. The check in valid is separate: the other methods do not call it.
 */
#include "engine/render/Mesh.h"

namespace engine {

bool Bounds::contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::encapsulate(Vec3 p) {
    Vec3 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    *this = fromMinMax(lo, hi);
}

Bounds Mesh::bounds() const {
    if (positions.empty()) return {};
    // Starts from the first position, because starting from a zero box would pull the origin into
    // the result.
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return Bounds::fromMinMax(lo, hi);
}

SubMesh Mesh::subMesh(size_t i) const {
    // An index past the end gives an empty range, so a caller with more material slots than
    // sub-meshes gets nothing to draw.
    if (subMeshes.empty()) return i == 0 ? SubMesh{0, uint32_t(indices.size())} : SubMesh{};
    return i < subMeshes.size() ? subMeshes[i] : SubMesh{};
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3{});
    // Stops before an incomplete last triangle: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Clockwise winding faces the viewer in our left-handed space, so b-a x c-a points outwards.
        Vec3 n = cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is added unnormalized; its length is twice the triangle's area, which
        // makes larger triangles count for more.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) n = n.normalized();
    markChanged();
}

bool Mesh::valid() const {
    size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return false;
    if (!uvs.empty() && uvs.size() != n) return false;
    if (!boneWeights.empty() && boneWeights.size() != n) return false;
    if (indices.size() % 3 != 0) return false;
    for (uint32_t i : indices)
        if (i >= n) return false;
    // Added in 64 bits, since a start of 4294967295 with a count of 2 would wrap to 1 in 32 bits
    // and could pass.
    for (const SubMesh& s : subMeshes)
        if (uint64_t(s.indexStart) + s.indexCount > indices.size()) return false;
    return true;
}

}  // namespace engine
