/*
 * Builds the cargo and trailer cards of the job menu and runs a job from its choice to delivery or
 * cancelling. A press on a card selects its load, and accepting then draws a delivery point, shows
 * its name, starts the route, closes the menu and hides the job icons; the random job does the
 * same with a trailer it may draw itself. Delivery and cancelling both undo this state, but only
 * delivery pays. valorCarga carries the pay from the selection to the delivery, so it must be set
 * before a job can earn anything.
 */
#include "game/freight/HUDFretes.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/image/Texture.h"
#include "engine/platform/Files.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/freight/CargasFind.h"
#include "game/freight/ConectarTrailer.h"
#include "game/freight/ExemploGPS.h"
#include "game/freight/GPS.h"
#include "game/freight/SelecaoReboque.h"
#include "game/mods/DadosTrailer.h"
#include "game/mods/LoadReboque.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/NewMapActivate.h"
#include "game/shell/Carregamento.h"
#include "game/shell/Dinheiro.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

namespace {

// Gives null when the card has no child of that name or the child lacks the component, so a card
// template may leave out parts.
template <class T>
T* childComponent(engine::GameObject& card, std::string_view name) {
    auto* c = card.find(name);
    return c ? c->getComponent<T>() : nullptr;
}

// Accepts null, which lets callers pass references that may be empty without testing them.
void mostrar(engine::GameObject* o, bool visible) {
    if (o) o->setActive(visible);
}

}  // namespace

// Cards shared by both families: the name label (always for trailers, only a name that is not empty for cargo),
// the price as "R$ " and the plain number of the device format, and the picture when there is one.
engine::GameObject* HUDFretes::cartao(const std::string& cargaName, const std::shared_ptr<engine::Sprite>& picture,
                                      float preco, bool nomeSempre, engine::GameObject* card,
                                      engine::GameObject* pai) {
    if (!card) return nullptr;
    auto* copy = scene().instantiate(*card, pai);
    copy->setActive(true);
    // Cargo names come from mod files: shown as written, never as markup.
    if (auto* nome = childComponent<engine::Text>(*copy, "Produto"); nome && (nomeSempre || !cargaName.empty()))
        nome->setPlainText(cargaName);
    if (auto* valor = childComponent<engine::Text>(*copy, "PrecoCarga")) {
        auto format = engine::NumberFormat::device(engine().service<engine::SettingsStore>());
        valor->setPlainText("R$ " + format.plain(preco));
    }
    if (auto* imagem = childComponent<engine::Image>(*copy, "ImageCarga"); imagem && picture)
        imagem->setSprite(picture);
    return copy;
}

engine::GameObject* HUDFretes::novaCarga(const std::string& cargaName, std::shared_ptr<engine::Sprite> preview,
                                         engine::GameObject* cargaObj, float preco, engine::GameObject* card,
                                         engine::GameObject* pai) {
    // With nomeSempre false, an empty cargo name leaves the label text of the template in place.
    auto* copy = cartao(cargaName, preview, preco, false, card, pai);
    if (!copy) return nullptr;
    // Remembered so that limparCargas can destroy the card before the next list is built.
    cardsAtuais.emplace_back(copy);
    if (auto* button = copy->getComponent<engine::Button>()) {
        Object slot(cargaObj);
        button->onClick.addListener(*this, [this, cargaName, slot, preco] {
            engine::Log::info("Carga selecionada: ", cargaName);
            SelecionarCarga(slot.get(), preco);
        });
    }
    return copy;
}

// Shared by both kinds of trailer card. These cards are not put in cardsAtuais, so limparCargas
// leaves them alone; the caller gets the copy back. A null copy, from a missing template, is
// accepted and binds nothing.
void HUDFretes::bindTrailerCard(engine::GameObject* copy, engine::GameObject* carga, int indexCarga, float preco) {
    auto* button = copy ? copy->getComponent<engine::Button>() : nullptr;
    if (!button) return;
    Object modelo(carga);
    button->onClick.addListener(*this, [this, modelo, indexCarga, preco] {
        selecionarReboque(modelo.get(), indexCarga, preco);
    });
}

engine::GameObject* HUDFretes::novoReboque(const std::string& cargaName, engine::GameObject* carga, int indexCarga,
                                           const std::string& caminhoImagemPreview, float preco,
                                           engine::GameObject* card, engine::GameObject* pai) {
    auto* copy = cartao(cargaName, CarregarImagemPreview(caminhoImagemPreview), preco, true, card, pai);
    bindTrailerCard(copy, carga, indexCarga, preco);
    return copy;
}

engine::GameObject* HUDFretes::novoReboqueJogo(const std::string& cargaName, engine::GameObject* carga, int indexCarga,
                                               std::shared_ptr<engine::Sprite> caminhoImagemPreview, float preco,
                                               engine::GameObject* card, engine::GameObject* pai) {
    auto* copy = cartao(cargaName, caminhoImagemPreview, preco, true, card, pai);
    bindTrailerCard(copy, carga, indexCarga, preco);
    return copy;
}

// A file that cannot be read or decoded gives null, and cartao then keeps the template's own
// picture, so a bad preview does not cost the card.
std::shared_ptr<engine::Sprite> HUDFretes::CarregarImagemPreview(const std::string& caminho) {
    auto bytes = engine::Files::readAllBytes(caminho);
    if (!bytes) {
        engine::Log::warning("[MOD DEBUG] Imagem de preview não encontrada: ", caminho);
        return nullptr;
    }
    auto texture = engine::Texture::decode(*bytes, engine::Files::stem(caminho));
    return texture ? engine::Sprite::create(*texture) : nullptr;
}

// Destroys the cards but only forgets the cargo objects, which come from the truck's CargasFind
// and are not this menu's to destroy.
void HUDFretes::limparCargas() {
    for (auto& card : cardsAtuais)
        if (card) scene().destroy(card.get());
    cardsAtuais.clear();
    cargasAtuais.clear();
}

void HUDFretes::searchCargas() {
    if (!selecao) return;
    engine::GameObject* truck = selecao->vehiclePrefab.get();
    auto* cargas = truck ? truck->getComponent<CargasFind>() : nullptr;
    if (!cargas) {
        engine::Log::warning("[MOD DEBUG] Nenhuma carga encontrada no CargasFind (modo arquivos).");
        return;
    }
    // Done only after the truck and its cargo list are found, so a search that fails leaves the
    // earlier cards standing.
    limparCargas();
    for (size_t i = 0; i < cargas->cargas.size(); ++i) {
        // Names, prices and previews are matched to the cargo by position and may be shorter
        // lists: with 3 cargos and 2 prices the third card shows a price of 0.
        const std::string nome = i < cargas->nomes.size() ? cargas->nomes[i] : std::string();
        const float preco = i < cargas->precos.size() ? cargas->precos[i] : 0.0f;
        const auto preview = i < cargas->previews.size() ? cargas->previews[i] : nullptr;
        engine::GameObject* slot = cargas->cargas[i].get();
        // Each cargo gets two cards, one in the job menu and one in the initial menu, and both
        // select the same slot at the same price.
        novaCarga(nome, preview, slot, preco, menuFrete.get(), menuPai.get());
        novaCarga(nome, preview, slot, preco, cardTrabalhoMenuInicial.get(), menuPaiCargaSecaMenuInicial.get());
        cargasAtuais.emplace_back(slot);
    }
}

// Asked before a selection changes anything, so a refused job leaves the load, the pay and the
// menu as they were. Empty references do not count as points.
bool HUDFretes::temPontosEntrega() const {
    for (const auto& ponto : pontosEntrega)
        if (ponto) return true;
    engine::Log::warning("[TRABALHO] Nenhum ponto de entrega no mapa: trabalho recusado.");
    return false;
}

void HUDFretes::SelecionarCarga(engine::GameObject* cargaSelecionada, float preco) {
    if (!temPontosEntrega()) return;
    // Shows the chosen cargo and hides the other ones, so at most one load is visible on the
    // truck.
    for (auto& carga : cargasAtuais) mostrar(carga.get(), carga.get() == cargaSelecionada);
    cargaAtual = cargaSelecionada;
    CargaSelecionada = cargaSelecionada;
    valorCarga = preco;
    aceitarTrabalho();
}

void HUDFretes::selecionarReboque(engine::GameObject* reboqueSelecionado, int indexReboque, float preco) {
    if (!temPontosEntrega()) return;
    // The index is checked before the spawn and before the pay is set, so an index outside the
    // catalogue leaves the current trailer and job untouched.
    if (!selecaoReboque || !selecaoReboque->aceitaIndice(indexReboque)) {
        engine::Log::warning("[TRABALHO] Reboque fora do catálogo: ", indexReboque);
        return;
    }
    selecaoReboque->SpawnTrailerInstance(indexReboque, selecaoReboque->spawnPosScene.get());
    reboqueAtual = reboqueSelecionado;
    ReboqueSelecionado = reboqueSelecionado;
    valorCarga = preco;
    aceitarTrabalho();
}

void HUDFretes::fecharMenu() {
    if (!menuSistemaTrabalho) return;
    menuSistemaTrabalho->setEnabled(false);
    menuSistemaTrabalho->gameObject().setActive(false);
}

void HUDFretes::mostrarDestino() {
    if (destinoText) destinoText->setPlainText(pontoSelecionado ? pontoSelecionado->name() : std::string());
}

void HUDFretes::aceitarTrabalho() {
    // Comes first because the name shown and the route both use the point it selects.
    sortearEntrega();
    mostrarDestino();
    ExemploGPS* rota = nullptr;
    // Map 1 wins if both flags are set. With neither, rota stays null and the job runs without
    // guidance.
    if (newMap && newMap->isMap1)
        rota = newMap->exemploGPS1.get();
    else if (newMap && newMap->isMap2)
        rota = newMap->exemploGPS2.get();
    if (rota) {
        rota->destino = pontoSelecionado;
        rota->LoadGPS();
    }
    // Kept so that desligarRotas can switch off the holder that routed this job, even if the
    // active map changes before the job ends. It is stored when null too, which drops the holder
    // of an earlier job.
    rotaTrabalho_ = rota;
    fecharMenu();
    trabalhoAtivo = true;
    mostrar(iconeEntrega.get(), true);
    desativarIconesTrabalho();
}

void HUDFretes::sortearEntrega() {
    // Without a `player` distances are measured from the world origin.
    const engine::Vec3 origem = player ? player->transform().position() : engine::Vec3{};
    // Rebuilt on every draw, since the player's position decides which points are far enough. With
    // points at 300, 800 and 1200 and a required distance of 500, the draw is between the last
    // two; at 2000 none qualifies, and 1200 is taken if there was no earlier destination.
    pontosValidos.clear();
    for (auto& ponto : pontosEntrega)
        if (ponto && (ponto->transform().position() - origem).length() > distanciaNecessaria)
            pontosValidos.push_back(ponto);
    engine::GameObject* escolhido = nullptr;
    if (!pontosValidos.empty()) {
        escolhido = pontosValidos[size_t(engine().random().range(0, int(pontosValidos.size()) - 1))].get();
    } else if (!pontoSelecionado) {
        // A job needs a destination: with none far enough and none before, the farthest point.
        float maior = -1;
        for (auto& ponto : pontosEntrega) {
            if (!ponto) continue;
            const float d = (ponto->transform().position() - origem).length();
            // maior starts below zero, so a single point at distance 0 is still chosen.
            if (d > maior) {
                maior = d;
                escolhido = ponto.get();
            }
        }
    }
    // With no new choice the earlier destination and the visibility of the points stay as they
    // are.
    if (escolhido) {
        pontoSelecionado = escolhido;
        for (auto& ponto : pontosEntrega) mostrar(ponto.get(), ponto.get() == escolhido);
    }
    // Runs for a kept destination as well, so the icon stands on the point in use whichever way it
    // was chosen.
    if (iconeEntrega && pontoSelecionado)
        iconeEntrega->transform().setPosition(pontoSelecionado->transform().position());
}

void HUDFretes::aceitarTrabalhoSorteado() {
    if (!temPontosEntrega()) return;
    sortearEntrega();
    // A trailer is drawn only when none was selected before. The draw also sets the pay; without
    // it valorCarga keeps the value it had.
    if (!ReboqueSelecionado && modReboque) SortearReboqueTrabalho();
    mostrarDestino();
    if (gps) {
        gps->destino = pontoSelecionado;
        gps->LoadGPS();
    }
    // The random job is routed by gps itself, not by the holder of the active map as in
    // aceitarTrabalho.
    rotaTrabalho_ = gps;
    fecharMenu();
    trabalhoAtivo = true;
    mostrar(iconeEntrega.get(), true);
    desativarIconesTrabalho();
}

void HUDFretes::SortearReboqueTrabalho() {
    if (!modReboque) return;
    modReboque->modsCarregados = true;
    const auto& lista = modReboque->listReboques;
    // Returns before the load or the pay is touched, so the job goes on with whatever was set
    // before.
    if (lista.empty() || !selecaoReboque) {
        engine::Log::warning("[TRABALHO] Nenhum reboque disponível para sorteio.");
        return;
    }
    // One index serves both the spawner and listReboques, so the two must keep the same order for
    // the job to pay for the trailer that appears.
    const int indice = engine().random().range(0, int(lista.size()) - 1);
    selecaoReboque->currentIndex = indice;
    selecaoReboque->SpawnTrailerInstance(indice, selecaoReboque->spawnPosScene.get());
    // The spawned trailer becomes the job's load, which is what delivery and cancelling hide.
    cargaAtual = selecaoReboque->trailerInstance;
    CargaSelecionada = selecaoReboque->trailerInstance;
    engine::GameObject* modelo = lista[size_t(indice)].get();
    // The random job pays what the drawn trailer's card would.
    auto* dados = modelo ? modelo->getComponent<DadosTrailer>() : nullptr;
    valorCarga = dados ? dados->precoCarga : 0.0f;
    engine::Log::info("[TRABALHO] Reboque sorteado: ", modelo ? modelo->name() : std::string());
}

void HUDFretes::ativarIconesTrabalho() {
    for (auto& icone : iconesTrabalho) mostrar(icone.get(), true);
}

void HUDFretes::desativarIconesTrabalho() {
    for (auto& icone : iconesTrabalho) mostrar(icone.get(), false);
}

// Guidance off on `gps` and on the map's route holder that routed the job: with map 2 active the route would
// otherwise stay on screen.
void HUDFretes::desligarRotas() {
    if (gps) gps->destino = nullptr;
    // Both entries may be the same holder; switching it off a second time only repeats the first.
    for (ExemploGPS* rota : {gps.get(), rotaTrabalho_.get()})
        if (rota && rota->gps) rota->gps->DesligarGPS();
    rotaTrabalho_ = nullptr;
}

void HUDFretes::entregarCarga() {
    // Pays before valorCarga is cleared at the end. The clearing makes a repeated call pay
    // nothing, and a job worth 0 skips the payment but still ends normally.
    if (valorCarga != 0 && dinheiro) dinheiro->adicionarDinheiro(valorCarga);
    mostrar(cargaAtual.get(), false);
    trabalhoAtivo = false;
    if (destinoText) destinoText->setPlainText("");
    desligarRotas();
    ativarIconesTrabalho();
    if (dinheiro) dinheiro->atualizarDinheiro();
    valorCarga = 0;
}

// Any truck's hitch will do, but with several trucks in the scene (a display copy beside the one driven) the one
// that holds a trailer is the one a cancel must undo.
ConectarTrailer* HUDFretes::hitchToUndo() {
    std::vector<ConectarTrailer*> hitches = scene().findObjectsOfType<ConectarTrailer>();
    for (ConectarTrailer* h : hitches)
        if (h->engatado) return h;
    return hitches.empty() ? nullptr : hitches.front();
}

// Ends the job without pay; the tow service calls it too when a job is active. The destination in
// pontoSelecionado is kept, so the next draw can fall back on it when no point is far enough.
void HUDFretes::cancelarFrete() {
    mostrar(cargaAtual.get(), false);
    if (ReboqueSelecionado || reboqueAtual) {
        // Unhitched before the trailer is destroyed, so the hitch releases an object that still
        // exists.
        if (ConectarTrailer* engate = hitchToUndo()) engate->desconectarReboque();
        if (selecaoReboque && selecaoReboque->trailerInstance) scene().destroy(selecaoReboque->trailerInstance.get());
        reboqueAtual = nullptr;
    }
    trabalhoAtivo = false;
    if (destinoText) destinoText->setPlainText("");
    desligarRotas();
    ativarIconesTrabalho();
    // Cleared so that a delivery reported after the cancel pays nothing.
    valorCarga = 0;
}

engine::Sequence HUDFretes::iniciarTrabalho() {
    if (selecao && selecao->hudGame) mostrar(selecao->hudGame->menuConcessionaria.get(), false);
    if (load) load->loadingMenu();
    co_await engine::seconds(5);
}

}  // namespace game
