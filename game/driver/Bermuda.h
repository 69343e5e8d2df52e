/*
 * Lends public names to the shared browsing steps over `Bermudass`; no paired list is given, so
 * each entry is shown alone.
 */
#pragma once
// The driver's shorts (see ClothingSelector).
#include "game/driver/ClothingSelector.h"

namespace game {

class Bermuda : public ClothingSelector {
public:
    Items Bermudass;

    void Active() { showCurrent(); }
    void Deactivate() { hideAll(); }
    void Left() { previous(); }
    void Right() { next(); }

protected:
    const Items& items() const override { return Bermudass; }
};

}  // namespace game
