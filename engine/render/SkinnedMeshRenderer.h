#pragma once
// A skinned mesh with its bones (bone i is the object that bone index i of the mesh's weights names). The back
// end draws the mesh in its bind pose at this object; the bones are kept for game code that looks them up.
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
