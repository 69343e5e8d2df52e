/*
 * Browses `Camisetass` through the shared steps; Active does not first hide another shirt, whereas
 * Left and Right hide the whole list.
 */
#pragma once
// The driver's T-shirts (see ClothingSelector).
#include "game/driver/ClothingSelector.h"

namespace game {

class Camisetas : public ClothingSelector {
public:
    Items Camisetass;

    void Active() { showCurrent(); }
    void Deactivate() { hideAll(); }
    void Left() { previous(); }
    void Right() { next(); }

protected:
    const Items& items() const override { return Camisetass; }
};

}  // namespace game
