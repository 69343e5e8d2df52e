#pragma once
// A door of the truck. Only the open rotation that rigging sets and the toggle the HUD door buttons call exist
// so far; the door's swing comes with the moving body parts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class sistemaPortas : public engine::Component {
public:
    bool aberto = false;
    engine::Vec3 rotacAberto;  // Euler angles, degrees

    void abrirPorta() { aberto = !aberto; }
};

}  // namespace game
