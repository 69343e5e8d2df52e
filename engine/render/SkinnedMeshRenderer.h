#pragma once
// Draws a skinned mesh deformed by its bones. Bone i moves the vertices weighted to bone index i; with no bones
// the mesh is drawn at this object like a plain mesh.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<GameObject>> bones;
    Ref<GameObject> rootBone;
};

}  // namespace engine
