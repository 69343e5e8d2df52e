/*
 * Takes a typed code to a painted truck: the button handler turns the text into a code and starts
 * a sequence that requests the picture, waits across frames, decodes it and lays it on the target
 * material. Meanwhile update keeps that target in step with the paint panel. A failed request or
 * decode ends the sequence with a status for the player and the cause in the log, leaving material
 * and truck untouched.
 */
#include "game/workshop/SistemaSkin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/workshop/SkinSource.h"
#include "game/workshop/TruckColor.h"
#include "game/workshop/Zeptar_ExampleScript.h"

namespace game {

void SistemaSkin::start() {
    if (statusText) statusText->setText("");
    if (btnAplicar) btnAplicar->onClick.addListener(*this, [this] { AplicarSkin(); });
    if (std::string problem = SkinSource(engine()).baseProblem(); !problem.empty())
        engine::Log::error("Skins: ", problem, "; set \"SkinBaseURL\" in the settings");
}

void SistemaSkin::update() {
    // An expired panel material is not copied, so the last target is kept.
    if (painelPintura && !painelPintura->material.expired()) materialDestino = painelPintura->material;
}

void SistemaSkin::status(const std::string& text) {
    if (statusText) statusText->setText(text);
}

void SistemaSkin::AplicarSkin() {
    SkinSource source(engine());
    std::string typed = codigoInput ? codigoInput->text() : std::string();
    if (typed.find_first_not_of(" \t\r\n\f\v") == std::string::npos) {
        status("Digite o código da imagem!");
        return;
    }
    startSequence(CarregarImagem(source.codeFromInput(typed)));
}

// The code is taken by value because the sequence outlives the handler's temporary string.
engine::Sequence SistemaSkin::CarregarImagem(std::string codigoImagem) {
    status("Baixando imagem...");
    auto started = SkinSource(engine()).request(codigoImagem);
    if (!started) {
        status("Erro ao baixar imagem!");
        engine::Log::error(started.error());
        co_return;
    }
    // The request lives in this sequence: the panel switched off releases it.
    std::shared_ptr<engine::WebRequest> request = std::move(*started);
    co_await engine::until([&request] { return request->done(); });
    auto picture = SkinSource::decode(*request, codigoImagem);
    if (!picture) {
        status("Erro ao baixar imagem!");
        engine::Log::error(picture.error());
        co_return;
    }
    // The target is locked after the wait, as it may have changed or gone meanwhile; even without
    // one, the current truck still receives the code below.
    if (auto target = materialDestino.lock()) {
        target->mainTexture = *picture;
        status("Skin aplicada!");
    }
    engine::GameObject* truck = selecao ? selecao->vehiclePrefab.get() : nullptr;
    auto* paint = truck ? truck->getComponent<TruckColor>() : nullptr;
    if (!paint) co_return;
    paint->skinF = codigoImagem;
    paint->ActiveColor();
}

}  // namespace game
