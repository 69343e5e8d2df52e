#pragma once
// A door of the truck. Each frame its local rotation eases towards the open or closed pose by the frame time (so
// about 1/60 of the remaining angle a frame at 60 frames per second, never past it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class sistemaPortas : public engine::Component {
public:
    bool aberto = false;
    engine::Vec3 rotacAberto;  // Euler angles, degrees; set by rigging from the door's name
    engine::Vec3 rotacFechada;  // Euler angles, degrees

    // Bound to the truck's door buttons.
    void abrirPorta() { aberto = !aberto; }
    void update() override;
};

}  // namespace game
