/*
 * Gives ClothingSelector the backpack list through items(); Left and Right serve the shop's
 * buttons, and Active serves PlayerData::dress.
 */
#pragma once
// The driver's backpacks (see ClothingSelector).
#include "game/driver/ClothingSelector.h"

namespace game {

class Mochila : public ClothingSelector {
public:
    Items mochila;

    void Active() { showCurrent(); }
    void Deactivate() { hideAll(); }
    void Left() { previous(); }
    void Right() { next(); }

protected:
    const Items& items() const override { return mochila; }
};

}  // namespace game
