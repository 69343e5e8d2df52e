#pragma once
// The rig's component on the main camera. While enabled, in lateUpdate, it puts its object at the live virtual
// camera's pose and gives the Camera on its object that virtual camera's field of view. A virtual camera that
// becomes live, or is live when the brain is switched on, starts at its goal. Disabled, it never touches the
// camera (other rigs, such as a driving camera, may move it then).
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class CameraBrain : public Component {
public:
    void onEnable() override { snapNext_ = true; }
    void lateUpdate() override;

    // The virtual camera the brain followed last.
    VirtualCamera* liveCamera() const { return live_.get(); }

private:
    Ref<VirtualCamera> live_;
    bool snapNext_ = true;
};

}  // namespace engine
