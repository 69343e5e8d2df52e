#pragma once
// Description of a model to write: named nodes in a hierarchy with local transforms in the game's space
// (left-handed, Y up, metres, Euler degrees applied Z, X, Y), box meshes and materials; bones (plain nodes),
// skinned box meshes and animation clips keyed in the same space.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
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

// Free triangles in the node's local space (ground, road strips): one normal and UV per vertex, indices three per
// triangle in clockwise order seen from the front.
struct MeshDesc {
    std::vector<engine::Vec3> positions;
    std::vector<engine::Vec3> normals;
    std::vector<engine::Vec2> uvs;
    std::vector<uint32_t> indices;
    int material = 0;
};

struct NodeDesc {
    std::string name;
    engine::Vec3 position;
    engine::Vec3 euler;
    engine::Vec3 scale{1, 1, 1};
    std::vector<BoxDesc> boxes;
    // Written instead of the boxes when set.
    std::shared_ptr<const MeshDesc> mesh;
    std::vector<NodeDesc> children;

    NodeDesc& add(NodeDesc child) {
        children.push_back(std::move(child));
        return children.back();
    }
};

// A box of a skinned mesh, in the space of the model's root at bind time; every corner carries the same bone
// weights (bone node names and weights).
struct SkinnedBoxDesc {
    engine::Vec3 center;
    engine::Vec3 size{1, 1, 1};
    std::vector<std::pair<std::string, float>> weights;
};

// A skinned mesh on a top-level leaf node of its own, bound to the bones where they stand in the node tree.
struct SkinnedMeshDesc {
    std::string name;
    int material = 0;
    std::vector<SkinnedBoxDesc> boxes;
};

// Keys of one node in seconds: local position, rotation as Euler degrees, scale. A part without keys holds the
// node's own value.
struct ChannelDesc {
    std::string node;
    std::vector<std::pair<float, engine::Vec3>> positions;
    std::vector<std::pair<float, engine::Vec3>> eulers;
    std::vector<std::pair<float, engine::Vec3>> scales;
};

struct ClipDesc {
    std::string name;
    float length = 1;  // seconds
    std::vector<ChannelDesc> channels;
};

struct ModelDesc {
    std::vector<MaterialDesc> materials;
    std::vector<NodeDesc> nodes;  // top-level nodes, under the file's root
    std::vector<SkinnedMeshDesc> skinnedMeshes;
    std::vector<ClipDesc> clips;
};

}  // namespace fbxgen
