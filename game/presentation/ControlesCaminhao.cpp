/*
 * Each button handler hands choose() a steering type and two visibility flags, so the input mode
 * and the on-screen widgets change together. start() only binds the buttons, so the widgets keep
 * the state the scene gave them until one is pressed.
 */
#include "game/presentation/ControlesCaminhao.h"

namespace game {

void ControlesCaminhao::start() {
    if (volante) volante->onClick.addListener(*this, [this] { controleVolante(); });
    if (setas) setas->onClick.addListener(*this, [this] { controleSetas(); });
    if (acelerometro) acelerometro->onClick.addListener(*this, [this] { controleAccelerometro(); });
}

void ControlesCaminhao::controleVolante() { choose(engine::SteeringType::SteeringWheel, true, false); }
void ControlesCaminhao::controleSetas() { choose(engine::SteeringType::Arrows, false, true); }
void ControlesCaminhao::controleAccelerometro() { choose(engine::SteeringType::Tilt, false, false); }

// Tilt passes false twice, which hides both the wheel and the arrows.
void ControlesCaminhao::choose(engine::SteeringType type, bool wheelShown, bool arrowsShown) {
    if (controles) controles->setSteeringType(type);
    if (volanteHUD) volanteHUD->setActive(wheelShown);
    if (setaDireitaHUD) setaDireitaHUD->setActive(arrowsShown);
    if (setaEsquerdaHUD) setaEsquerdaHUD->setActive(arrowsShown);
}

}  // namespace game
