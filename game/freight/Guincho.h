#pragma once
// The tow service, one in the scene. The HUD's tow button opens a pop-up with the price to the nearest tow point
// of the active built-in map (a base fee plus a rate per metre of straight-line distance), paid from the
// balance, or free after a rewarded advertisement. The tow itself is a timed sequence hosted here: it cancels
// the job in progress, waits 4 s, puts the current truck on the point, and removes the pop-up 3 s later.
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace game {

class SelecaoCarro;
class HUDFretes;
class HUDGame;

class Guincho : public engine::Component {
public:
    // Tow points of the active built-in map; the map switch hands them over.
    std::vector<engine::Ref<engine::GameObject>> pontosSpawn;
    // The current truck, the balance service and the advertisements.
    engine::Ref<SelecaoCarro> selecao;
    float taxaBase = 0;    // reais
    float valorMetro = 0;  // reais per metre
    float menorDistancia = std::numeric_limits<float>::infinity();  // metres
    float precoFinal = 0;  // reais; not finite without a tow point
    engine::Ref<engine::GameObject> pontoMaisPerto;
    // The loading indicator and the pop-up of the latest tow pop-up.
    engine::Ref<engine::GameObject> menu;
    engine::Ref<engine::GameObject> popup;
    engine::Ref<HUDFretes> hudf;
    engine::Ref<HUDGame> hud;

    void CalcularPontoMaisPerto();
    void CalcularPreco();
    // The pay button.
    void pagarGuincho();
    // The advertisement reward.
    void guinchoGratis();

    // A tow sequence runs.
    bool rebocando() const { return runningSequences() > 0; }

private:
    // Holds the indicator and pop-up of its start, so a pop-up opened meanwhile is left alone.
    engine::Sequence reboque_(engine::Ref<engine::GameObject> loading, engine::Ref<engine::GameObject> janela);
};

}  // namespace game
