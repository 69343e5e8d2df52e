#pragma once
// The driver's shoes (see ClothingSelector): a left and a right shoe at the same index, the left list deciding
// the length and which entries are empty.
#include "game/driver/ClothingSelector.h"

namespace game {

class Sapatos : public ClothingSelector {
public:
    Items SapatoEsquerdo;
    Items SapatoDireito;

    void ActiveSapato() { showCurrent(); }
    void DeactivateSapato() { hideAll(); }
    void SapatoLeft() { previous(); }
    void SapatoRight() { next(); }

protected:
    const Items& items() const override { return SapatoEsquerdo; }
    const Items* pairedItems() const override { return &SapatoDireito; }
};

}  // namespace game
