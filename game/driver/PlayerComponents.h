#pragma once
// The driver's own parts, gathered on its root for the enter and exit sequences. Data only; the scene fills it.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/driver/DriverController.h"

namespace game {

class PlayerComponents : public engine::Component {
public:
    engine::Ref<DriverController> PlayerController;
    engine::Ref<engine::GameObject> Camera;  // kept for the scene; no code reads it
    engine::Ref<engine::CapsuleCollider> ColliderPlayer;
    engine::Ref<engine::Animator> Anim;
};

}  // namespace game
