#pragma once
// On the camera-target object of a truck built in the scene: its hood pivot, which the driving camera takes
// every frame while that object is its target.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ActiveCameraTruck : public engine::Component {
public:
    engine::Ref<engine::GameObject> pivotHoodCamera;
};

}  // namespace game
