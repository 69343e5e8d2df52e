/*
 * Flips a panel between shown and hidden on each click, tracking its state in a flag.
 */
#include "game/shell/AtivarMenu.h"

namespace game {

void AtivarMenu::start() {
    btn = getComponent<engine::Button>();
    if (btn) btn->onClick.addListener(*this, [this] { ativarMenu(); });
}

void AtivarMenu::ativarMenu() {
    if (menu) menu->setActive(!ativar);
    ativar = !ativar;
}

}  // namespace game
