#pragma once
// Moves `Camera` towards a target's pose. Nothing calls it; it is kept for a control that may.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class CameraPosition : public engine::Component {
public:
    engine::Ref<engine::GameObject> Camera;
    float moveSpeed = 5.0f;  // metres per second

    // One frame's step: at most moveSpeed × frame time closer, arriving exactly; the rotation turns by the
    // same fraction of what is left.
    void PosCamera(engine::GameObject& posCamera);
};

}  // namespace game
