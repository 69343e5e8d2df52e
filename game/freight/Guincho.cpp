/*
 * Prices and carries out the tow of the current truck to the nearest tow point. Both the paid and
 * the free way first recalculate the point and then start the same sequence, which uses that point
 * only after its wait. The sequence cancels the job, waits, unhitches a trailer, moves the truck
 * while physics is held off it, and finally removes the pop-up it was started with.
 */
#include "game/freight/Guincho.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/freight/ConectarTrailer.h"
#include "game/freight/HUDFretes.h"
#include "game/presentation/HUDGame.h"
#include "game/shell/Dinheiro.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

namespace {
constexpr double kEsperaGuincho = 4;  // seconds before the truck is put on the point
constexpr double kEsperaPopUp = 3;    // seconds the pop-up stays after the delivery
}  // namespace

void Guincho::CalcularPontoMaisPerto() {
    pontoMaisPerto.reset();
    // Stays infinite when there is no truck or no point, which makes the price not finite.
    menorDistancia = std::numeric_limits<float>::infinity();
    engine::GameObject* truck = selecao ? selecao->vehiclePrefab.get() : nullptr;
    if (truck) {
        const engine::Vec3 at = truck->transform().position();
        for (const auto& ponto : pontosSpawn) {
            if (!ponto) continue;
            const float d = engine::distance(at, ponto->transform().position());
            if (menorDistancia > d) {
                menorDistancia = d;
                pontoMaisPerto = ponto;
            }
        }
    }
    CalcularPreco();
}

void Guincho::CalcularPreco() {
    // A base of 100 and a rate of 2 over 350 metres give 800.
    precoFinal = taxaBase + menorDistancia * valorMetro;
    engine::Log::info("Preço final: ", precoFinal);
}

void Guincho::pagarGuincho() {
    // One tow, one charge: a second press while the truck is on its way would pay and tow again.
    if (rebocando()) {
        engine::Log::info("Guincho já está a caminho");
        return;
    }
    // Recalculated at the press, since the truck may have moved after the price was shown.
    CalcularPontoMaisPerto();
    Dinheiro* dinheiro = selecao ? selecao->dinheiro.get() : nullptr;
    if (!dinheiro) return;
    // Without a tow point the price is infinite, or NaN at a rate of 0; a finite balance fails
    // this test either way, so nothing is charged.
    if (dinheiro->dinheiro >= precoFinal) {
        dinheiro->diminuirDinheiro(precoFinal);
        startSequence(reboque_(menu, popup));
    } else {
        engine::Log::info("Dinheiro insuficiente");
    }
}

void Guincho::guinchoGratis() {
    if (hud) hud->CreatePopUpGuinhoGratis();
    CalcularPontoMaisPerto();
    startSequence(reboque_(menu, popup));
}

engine::Sequence Guincho::reboque_(engine::Ref<engine::GameObject> loading, engine::Ref<engine::GameObject> janela) {
    engine::Log::info("Guincho a caminho...");
    if (loading) loading->setActive(true);
    if (hudf && hudf->trabalhoAtivo) hudf->cancelarFrete();
    co_await engine::seconds(kEsperaGuincho);
    // Looked up after the wait, so the truck that is current now is the one moved.
    engine::GameObject* truck = selecao ? selecao->vehiclePrefab.get() : nullptr;
    if (pontoMaisPerto && truck) {
        // A hitched trailer would be dragged across the map by its joint, and a truck held at a kingpin would
        // fight the move.
        if (auto* engate = truck->getComponentInChildren<ConectarTrailer>(true); engate && engate->engatado)
            engate->desconectarReboque();
        if (engine::Ref<engine::Rigidbody> rb = truck->getComponent<engine::Rigidbody>()) {
            // Kinematic and without speed, the body is not carried on by its old motion while it
            // is placed.
            rb->setKinematic(true);
            rb->setVelocity({});
            rb->setAngularVelocity({});
            const engine::Transform& ponto = pontoMaisPerto->transform();
            rb->teleport(ponto.position(), ponto.rotation());
            co_await engine::nextFrame();
            // The body may have been destroyed during the frame waited for, so the reference is
            // tested again.
            if (rb) {
                rb->setKinematic(false);
                rb->setVelocity({});
                rb->setAngularVelocity({});
                rb->sleep();
            }
        }
        engine::Log::info("Carro entregue pelo guincho");
    }
    if (loading) loading->setActive(false);
    co_await engine::seconds(kEsperaPopUp);
    if (janela) scene().destroy(janela.get());
}

}  // namespace game
