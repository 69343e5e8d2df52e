/*
 * Gives ClothingSelector the watch list through items(); Left and Right serve the shop's buttons,
 * and Active serves PlayerData::dress.
 */
#pragma once
// The driver's watches (see ClothingSelector).
#include "game/driver/ClothingSelector.h"

namespace game {

class Relogio : public ClothingSelector {
public:
    Items relogio;

    void Active() { showCurrent(); }
    void Deactivate() { hideAll(); }
    void Left() { previous(); }
    void Right() { next(); }

protected:
    const Items& items() const override { return relogio; }
};

}  // namespace game
