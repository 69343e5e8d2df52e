/*
 * Gives the line's points in world space, as a copy when they already are, otherwise moved through
 * the object's local-to-world matrix.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vec3> out;
    out.reserve(positions_.size());
    Mat4 m = transform().localToWorldMatrix();
    for (Vec3 p : positions_) out.push_back(m.transformPoint(p));
    return out;
}

}  // namespace engine
