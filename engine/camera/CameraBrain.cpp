/*
 * Asks the registry for the live virtual camera each late update and carries its pose over to this
 * object.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraBrain::lateUpdate() {
    VirtualCamera* live = scene().system<VirtualCameraRegistry>().live();
    if (!live) return;
    // Compared before live_ is overwritten below, as it still holds the camera followed last.
    const bool snap = snapNext_ || live_.get() != live;
    snapNext_ = false;
    live_ = live;
    const Pose pose = live->advance(engine().time().deltaTime, snap);
    transform().setPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = getComponent<Camera>()) camera->fieldOfView = live->fieldOfView;
}

}  // namespace engine
