/*
 * Gives ClothingSelector the glasses list through items(); Left and Right serve the shop's
 * buttons, and Active serves PlayerData::dress.
 */
#pragma once
// The driver's glasses (see ClothingSelector).
#include "game/driver/ClothingSelector.h"

namespace game {

class Oculos : public ClothingSelector {
public:
    Items oculos;

    void Active() { showCurrent(); }
    void Deactivate() { hideAll(); }
    void Left() { previous(); }
    void Right() { next(); }

protected:
    const Items& items() const override { return oculos; }
};

}  // namespace game
