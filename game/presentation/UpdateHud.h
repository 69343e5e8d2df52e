#pragma once
// The HUD binding: connects the driving HUD and workshop controls to the truck shown or driven. Only the binding
// call that the dealership makes exists so far.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class camera;
class HUDFretes;

class UpdateHud : public engine::Component {
public:
    engine::Ref<camera> cam;
    engine::Ref<HUDFretes> hudf;

    // Binds the controls to `vehiclePrefab`; nothing happens without one.
    void updateControls(engine::GameObject* vehiclePrefab);
};

}  // namespace game
