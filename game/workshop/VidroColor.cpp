/*
 * Copies the glass material's colour into the fields on each update and again before a save, and
 * back onto the material on ActiveColor; without a material the fields keep their values.
 */
#include "game/workshop/VidroColor.h"

#include "engine/core/GameObject.h"
#include "game/trucks/Data.h"

namespace game {

void VidroColor::start() { SaveGame = getComponent<Data>(); }

void VidroColor::update() { espelhar(); }

void VidroColor::espelhar() {
    if (!Vidro) return;
    r = Vidro->color.r;
    g = Vidro->color.g;
    b = Vidro->color.b;
    a = Vidro->color.a;
}

void VidroColor::ActiveColor() {
    if (Vidro) Vidro->color = engine::Color(r, g, b, a);
}

void VidroColor::SaveColor() {
    espelhar();
    if (SaveGame) SaveGame->Save();
}

}  // namespace game
