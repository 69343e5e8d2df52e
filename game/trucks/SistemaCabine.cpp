/*
 * Places the cab each frame at its captured rest position plus a fresh noise offset, so the shake
 * does not accumulate.
 */
#include "game/trucks/SistemaCabine.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/trucks/Noise01.h"

namespace game {

void SistemaCabine::start() { posicaoInicial = transform().localPosition(); }

void SistemaCabine::update() {
    if (!motorLigado) {
        transform().setLocalPosition(posicaoInicial);
        return;
    }
    const float t = float(engine().time().time) * velocidade;
    // Each axis samples a different line through the noise, so they do not move in step; a noise
    // value of 1 gives 0.5 * 0.005 = 0.0025 units.
    const engine::Vec3 offset{(noise01(t, 0) - 0.5f) * intensidade,
                              (noise01(0, t) - 0.5f) * intensidade,
                              (noise01(t, t) - 0.5f) * intensidade};
    transform().setLocalPosition(posicaoInicial + offset);
}

}  // namespace game
