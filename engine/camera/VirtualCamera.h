#pragma once
// A place the main camera can be: a follow target, a field of view and a priority. Of the enabled virtual
// cameras the brain (CameraBrain) puts the main camera at the live one: the highest priority, on a tie the
// last enabled. Its body decides how it follows the target; the body can be removed and replaced at run time.
// Without a body, or without a target, the camera stands at the virtual camera's own object.
#include <memory>

#include "engine/camera/ThirdPersonFollow.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class VirtualCamera : public Component {
public:
    Ref<GameObject> follow;
    float fieldOfView = 60;  // vertical, degrees
    int priority = 10;

    VirtualCamera();
    VirtualCamera(const VirtualCamera& other);
    ~VirtualCamera() override;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    ThirdPersonFollow* body() const { return body_.get(); }
    void removeBody() { body_.reset(); }
    // Replaces the body with a new third-person follow body with our defaults; none while being destroyed.
    ThirdPersonFollow* addThirdPersonFollow();

    // The camera's pose this frame; `snap` starts it at its goal.
    Pose advance(float dt, bool snap);

private:
    std::unique_ptr<ThirdPersonFollow> body_;
    bool destroying_ = false;
};

}  // namespace engine
