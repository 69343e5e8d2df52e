#pragma once
// A fuel station's trigger volume. A truck (a collider whose root is tagged "Vehicle") driving in gets a copy
// of the refuel menu template, at most one per station; any such collider leaving closes it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class Dinheiro;

class FuelTrigger : public engine::Component {
public:
    // The refuel menu template (it carries a FuelHud and shows itself as a top-level copy).
    engine::Ref<engine::GameObject> menuGasolina;
    // The copy open at this station; a destroyed copy reads as none.
    engine::Ref<engine::GameObject> currentMenu;
    // Looked up by type on every entry.
    engine::Ref<Dinheiro> dinheiro;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void openMenu_(engine::GameObject& vehicle);
};

}  // namespace game
