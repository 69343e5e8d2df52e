#pragma once
// The enabled virtual cameras of a scene, in the order they were enabled (scene.system<VirtualCameraRegistry>()).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class VirtualCamera;

class VirtualCameraRegistry : public SceneSystem {
public:
    explicit VirtualCameraRegistry(Scene&) {}
    void add(VirtualCamera& camera);
    void remove(VirtualCamera& camera);
    // The enabled one with the highest priority; on a tie the last enabled. Null when none is enabled.
    VirtualCamera* live() const;

private:
    std::vector<Ref<VirtualCamera>> enabled_;
};

}  // namespace engine
