#pragma once
// The roof light bar placed in the scene: AtivarBarra switches its flashing on and off. Switching off stops the
// flash sequence at once and leaves the lamps and flares as they are at that moment.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Light.h"

namespace game {

class BarraLimpa : public engine::Component {
public:
    engine::Ref<engine::Light> esquerdaCima, direitaCima, esquerdaBaixo, direitaBaixo;
    engine::Ref<engine::GameObject> lensEsquerdaCima, lensDireitaCima, lensEsquerdaBaixo, lensDireitaBaixo;
    float tempoFlash = 1;  // seconds per flash phase
    bool ativo = false;

    void AtivarBarra();

private:
    engine::Sequence piscar();
};

}  // namespace game
