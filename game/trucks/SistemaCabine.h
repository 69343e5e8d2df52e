#pragma once
// The cab's idle shake: its local position wobbles by Perlin noise around where it stood at creation, within
// half of `intensidade` per axis. It does not follow the engine.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class SistemaCabine : public engine::Component {
public:
    bool motorLigado = true;
    float intensidade = 0.005f;  // local units
    float velocidade = 5;        // noise frequency
    engine::Vec3 posicaoInicial;

    void start() override;
    void update() override;
};

}  // namespace game
