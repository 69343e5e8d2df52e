#pragma once
// The HUD binding: connects the driving HUD and workshop controls to the truck shown or driven. Only the binding
// call that the dealership makes exists so far.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class UpdateHud : public engine::Component {
public:
    // Binds the controls to `vehiclePrefab`; nothing happens without one.
    void updateControls(engine::GameObject* vehiclePrefab);
};

}  // namespace game
