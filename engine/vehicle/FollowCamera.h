#pragma once
// A simple camera rig for test scenes: stays behind and above its target and looks at it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class FollowCamera : public Component {
public:
    Ref<GameObject> target;
    float distance = 14;   // metres behind
    float height = 5;      // metres above
    float smoothTime = 0.3f;  // seconds

    void lateUpdate() override;

private:
    Vec3 velocity_;
};

}  // namespace engine
