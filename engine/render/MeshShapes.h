#pragma once
// Plain meshes made in code: a box centred on its object, with flat normals and one 0..1 UV square per face
// (front faces wind clockwise seen from outside, as the back end draws them).
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class MeshShapes {
public:
    // `size` in metres along x, y and z.
    static std::shared_ptr<Mesh> box(Vec3 size);
};

}  // namespace engine
