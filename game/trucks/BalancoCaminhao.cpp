#include "game/trucks/BalancoCaminhao.h"

#include "engine/core/Scene.h"

namespace game {

void BalancoCaminhao::pegarScript() {
    collider.clear();
    for (auto* wheel : scene().findObjectsOfType<engine::WheelController>()) {
        if (wheel->active()) collider.emplace_back(wheel);
    }
}

void BalancoCaminhao::changeBalanco(float value) {
    balanco = value;
    loadBalanco();
}

void BalancoCaminhao::loadBalanco() {
    // Controllers destroyed since rigging read as empty and are skipped.
    for (const auto& wheel : collider) {
        if (wheel) wheel->setSpringMaxForce(balanco);
    }
}

}  // namespace game
