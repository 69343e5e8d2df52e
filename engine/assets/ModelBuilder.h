#pragma once
// Turns parsed model data into scene objects: a root named `rootName` holding the model's nodes with their
// names, order and local transforms, mesh filters, mesh or skinned mesh renderers and material slots, and the
// model's animation clips in an AnimationClipSet on the root, keyed by path from the root.
// Main thread only.
#include <memory>
#include <string>

#include "engine/assets/ModelData.h"
#include "engine/core/Scene.h"

namespace engine {

class Texture;

class ModelBuilder {
public:
    // Decodes picture bytes the parse left undecoded; without it those slots get no texture.
    using TextureDecoder = std::function<std::shared_ptr<Texture>(const ModelTextureData&)>;

    static GameObject* build(Scene& scene, const ModelData& data, const std::string& rootName,
                             const TextureDecoder& decodeTexture = {});
};

}  // namespace engine
