/*
 * Keeps the paint fields and the material in step in both directions. While there is a material,
 * each update copies its values into the fields, so a value set in a field lasts only until then
 * unless ActiveColor first puts it on the material. ActiveColor also starts the skin download, a
 * sequence that waits on its request across frames.
 */
#include "game/workshop/TruckColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/trucks/Data.h"
#include "game/workshop/SkinSource.h"

namespace game {

void TruckColor::start() { SaveGame = getComponent<Data>(); }

void TruckColor::update() { espelhar(); }

void TruckColor::espelhar() {
    if (!Chassis) return;
    r = Chassis->color.r;
    g = Chassis->color.g;
    b = Chassis->color.b;
    a = Chassis->color.a;
    metallic = Chassis->getFloat("_Metallic");
    smoothness = Chassis->getFloat("_Glossiness");
}

void TruckColor::ActiveColor() {
    if (Chassis) {
        Chassis->color = engine::Color(r, g, b, a);
        Chassis->setFloat("_Metallic", metallic);
        Chassis->setFloat("_Glossiness", smoothness);
    }
    startSequence(CarregarImagem(skinF));
}

void TruckColor::SaveColor() {
    // Picks up paint put on the material since the last update.
    espelhar();
    if (SaveGame) SaveGame->Save();
}

// The code is taken by value, since the sequence outlives the call that starts it.
engine::Sequence TruckColor::CarregarImagem(std::string codigoImagem) {
    if (codigoImagem.empty()) co_return;
    auto started = SkinSource(engine()).request(codigoImagem);
    if (!started) {
        engine::Log::error("Erro ao baixar imagem: ", started.error());
        co_return;
    }
    // The request lives in this sequence: the truck copy destroyed releases it.
    std::shared_ptr<engine::WebRequest> request = std::move(*started);
    co_await engine::until([&request] { return request->done(); });
    auto picture = SkinSource::decode(*request, codigoImagem);
    if (!picture) {
        engine::Log::error("Erro ao baixar imagem: ", picture.error());
        co_return;
    }
    // `Chassis` may have been reset during the wait.
    if (!Chassis) co_return;
    Chassis->mainTexture = *picture;
    engine::Log::info("Skin aplicada com sucesso!");
}

}  // namespace game
