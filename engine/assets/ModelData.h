#pragma once
// A parsed model as plain data, made on a worker thread and turned into scene objects on the main thread.
// Everything is already in the game's space: left-handed, Y up, metres.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Texture;

struct ModelTextureData {
    std::string name;            // as the model names it
    std::vector<uint8_t> bytes;  // the encoded picture (PNG, JPEG...), from the model's folder or embedded
    std::shared_ptr<Texture> decoded;  // filled on the worker; null when the bytes are not a picture
};

struct ModelMaterialData {
    std::string name;
    std::string shader;  // a built-in shader name; the error shader when the model's shading has no match
    Color color = Color::white();
    int texture = -1;  // index into ModelData::textures
    std::map<std::string, float> floats;
};

struct ModelNodeData {
    std::string name;
    int parent = -1;  // index into ModelData::nodes; -1 for the model's root
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
    int mesh = -1;                // index into ModelData::meshes
    std::vector<int> materials;   // one per sub-mesh; -1 for a slot the model leaves empty
    std::vector<std::string> bones;  // skinned meshes: bone node names, in the order of the mesh's bone indices
};

// One channel of an animation stack: the keys of one node, in seconds and in our space like the node's own
// transform, sorted by time.
struct ModelChannelData {
    std::string node;
    std::vector<Vec3Key> positions;
    std::vector<QuatKey> rotations;
    std::vector<Vec3Key> scales;
};

struct ModelClipData {
    std::string name;
    float length = 0;  // seconds
    std::vector<ModelChannelData> channels;
};

struct ModelData {
    std::vector<ModelNodeData> nodes;  // parents before children, children in file order
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<ModelMaterialData> materials;
    std::vector<ModelTextureData> textures;
    std::vector<ModelClipData> clips;
};

}  // namespace engine
