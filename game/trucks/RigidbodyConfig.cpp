/*
 * Keeps one mass value as the source and rewrites the body from it every frame, so a mass set
 * directly on the body does not last.
 */
#include "game/trucks/RigidbodyConfig.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

void RigidbodyConfig::procurarScript() {
    selecao = scene().findObjectOfType<SelecaoCarro>();
    // Without a dealership or a current truck, `rig` keeps its earlier body, although `selecao`
    // has already been replaced.
    if (selecao && selecao->vehiclePrefab) rig = getComponent<engine::Rigidbody>();
}

void RigidbodyConfig::changeRig(float value) {
    rigValue = value;
    if (rig) rig->setMass(value);
}

void RigidbodyConfig::loadMass() {
    // Not clamped here; the next update brings a stored value into range.
    if (rig) rig->setMass(rigValue);
}

void RigidbodyConfig::update() {
    rigValue = std::clamp(rigValue, minValue, maxValue);
    if (rig) rig->setMass(rigValue);
    // A development key, quiet while a text field has the keyboard.
    const auto& input = engine().input();
    if (!input.textFieldFocused() && input.getKeyDown(engine::Key::P)) procurarScript();
}

}  // namespace game
