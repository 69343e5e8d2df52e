#pragma once
// The driving camera. Only the pivot height that the dealership sets exists so far.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class camera : public engine::Component {
public:
    static constexpr float alturaAlvo = 1.6f;  // metres above the truck's pivot parent

    // The truck's third-person pivot.
    engine::Ref<engine::GameObject> target;

    // Puts `target` at local height alturaAlvo, keeping its other two local coordinates; nothing without a target.
    void ajustarCam();
};

}  // namespace game
