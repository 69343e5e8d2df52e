#pragma once
// The workshop zone's trigger volume: a collider whose own object is tagged "Vehicle" shows the workshop menu on
// entering and hides it on leaving. Only a collider on an object with the truck's mass setting (the truck root)
// binds the mass slider on entering, and on leaving takes away every listener code added to it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class HUDOficina;

class TriggerOficina : public engine::Component {
public:
    engine::Ref<HUDOficina> hudOf;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace game
