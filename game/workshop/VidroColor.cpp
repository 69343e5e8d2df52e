#include "game/workshop/VidroColor.h"

namespace game {

void VidroColor::update() {
    if (!Vidro) return;
    r = Vidro->color.r;
    g = Vidro->color.g;
    b = Vidro->color.b;
    a = Vidro->color.a;
}

void VidroColor::ActiveColor() {
    if (Vidro) Vidro->color = engine::Color(r, g, b, a);
}

}  // namespace game
