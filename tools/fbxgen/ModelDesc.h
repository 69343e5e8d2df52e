#pragma once
// Description of a model to write: named nodes in a hierarchy with local transforms in the game's space
// (left-handed, Y up, metres, Euler degrees applied Z, X, Y), box meshes and materials.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace fbxgen {

struct MaterialDesc {
    std::string name;
    engine::Color color = engine::Color::white();
    float opacity = 1;
    // Diffuse texture file name as stored in the model (relative to the model's folder), or empty.
    std::string texture;
    // Shading model stored with the material (assimp's numbering); 0 leaves it out.
    int shadingModel = 0;
};

// An axis-aligned box in the node's local space. A node's boxes form one mesh drawn with the material of its
// first box (the FBX writer keeps one material per mesh); give other materials to child nodes. The FBX writer
// also moves the mesh of a node that has children into an extra child of the same name, so stock models keep
// meshes on leaf nodes.
struct BoxDesc {
    engine::Vec3 center;
    engine::Vec3 size{1, 1, 1};
    int material = 0;
};

struct NodeDesc {
    std::string name;
    engine::Vec3 position;
    engine::Vec3 euler;
    engine::Vec3 scale{1, 1, 1};
    std::vector<BoxDesc> boxes;
    std::vector<NodeDesc> children;

    NodeDesc& add(NodeDesc child) {
        children.push_back(std::move(child));
        return children.back();
    }
};

struct ModelDesc {
    std::vector<MaterialDesc> materials;
    std::vector<NodeDesc> nodes;  // top-level nodes, under the file's root
};

}  // namespace fbxgen
