/*
 * Fits rims and accessories to the truck the dealership controller currently holds and sets how
 * far its wheels stand out. awake makes the cards from the templates and binds the controls; rim
 * and slider changes go straight into Rodas and are saved through Data. An accessory first goes
 * through a positioning session: its copy becomes the target of moveScript, and only
 * aplicarAcessorio enters it in AcessoriosCaminhao, while cancelarAplicacao drops a copy that was
 * never entered. ativar and carregarAcessorios work the other way round, rebuilding the visible
 * parts from recorded names and values.
 */
#include "game/workshop/AcessoriosOficina.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/camera.h"
#include "game/trucks/Data.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/workshop/AcessoriosCaminhao.h"
#include "game/workshop/CamOficina.h"
#include "game/workshop/ConfigAcessorio.h"
#include "game/workshop/MoveScaleRotateItems.h"
#include "game/workshop/Rodas.h"

namespace game {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// One axle pair's rim data: the left wheels get the rim as it is, the right ones turned half a turn about the
// wheel's vertical axis.
struct AcessoriosOficina::Eixo {
    // Member pointers let trocarRoda and ativar run the same code for either axle pair; the
    // truck's Rodas and this component are supplied at the call.
    std::vector<engine::Ref<GameObject>> Rodas::*esquerda;
    std::vector<engine::Ref<GameObject>> Rodas::*direita;
    std::string Rodas::*nomeRodas;
    std::string AcessoriosOficina::*nomeOficina;
    Objetos AcessoriosOficina::*catalogo;
    // Read by ativar alone: when set, fitting a rim on a left wheel also calls loadPosRodas.
    bool carregarPosicoes;
};

namespace {

void destruirFilhos(GameObject& g) {
    // The index climbs while children are destroyed, so the loop relies on destroy leaving the
    // child list unchanged until it ends.
    for (size_t i = 0; i < g.childCount(); ++i) g.scene().destroy(g.child(i));
}

void mostrarMalha(GameObject& wheel, bool visivel) {
    if (auto* mesh = wheel.getComponent<engine::MeshRenderer>()) mesh->setEnabled(visivel);
}

// The first template with the name wins, so names must be unique within a catalogue for each to be
// reachable. Empty entries are skipped.
GameObject* porNome(const AcessoriosOficina::Objetos& lista, const std::string& nome) {
    for (const auto& t : lista)
        if (t && t->name() == nome) return t.get();
    return nullptr;
}

std::string vetor(Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
    return text;
}

}  // namespace

const AcessoriosOficina::Eixo AcessoriosOficina::kFrente{&Rodas::WheelFrontFL,  &Rodas::WheelFrontFR,
                                                         &Rodas::wheelFrontName, &AcessoriosOficina::wheelNameFront,
                                                         &AcessoriosOficina::rodaFrente, true};
const AcessoriosOficina::Eixo AcessoriosOficina::kTras{&Rodas::WheelBackRL,  &Rodas::WheelBackRR,
                                                       &Rodas::wheelBackName, &AcessoriosOficina::wheelNameBack,
                                                       &AcessoriosOficina::rodaTraseira, false};

// Looked up afresh at each use and not stored, so every action applies to the truck selected at
// that moment. Null when there is no controller or no truck, which the callers test for.
GameObject* AcessoriosOficina::caminhao() const {
    SelecaoCarro* s = selecao.get();
    return s ? s->vehiclePrefab.get() : nullptr;
}

// Accepts null and trucks without Data, doing nothing, so callers can end with it unconditionally.
void AcessoriosOficina::salvar(GameObject* truck) const {
    if (auto* data = truck ? truck->getComponent<Data>() : nullptr) data->Save();
}

// ---- creation ----

void AcessoriosOficina::awake() {
    // Cards are made once, here, so the template lists and menu parents must be set before awake
    // runs; a template added later gets no card.
    cartoesRoda(rodaFrente, menuPaiRoda.get(), true);
    cartoesRoda(rodaTraseira, menuPaiRodaTraseira.get(), false);
    cartoesAcessorios();
    if (auto* b = aplicar.get()) b->onClick.addListener(*this, [this] { aplicarAcessorio(); });
    if (auto* b = cancelar.get()) b->onClick.addListener(*this, [this] { cancelarAplicacao(); });
    if (auto* s = sliderPosicaoRodaF.get())
        s->onValueChanged.addListener(*this, [this](float v) { AjustarPosicaoRoda(v); });
    if (auto* s = sliderPosicaoRodaT.get())
        s->onValueChanged.addListener(*this, [this](float v) { AjustarPosicaoRodaTraseira(v); });
}

void AcessoriosOficina::cartoesRoda(const Objetos& rodas, GameObject* pai, bool frente) {
    if (!cardRoda || !pai) return;
    for (const auto& roda : rodas) {
        GameObject* card = scene().instantiate(*cardRoda, pai);
        auto* button = card->getComponent<engine::Button>();
        if (!button) continue;
        // The listener outlives this loop, so it holds its own reference to the template and
        // resolves it at the press; a null result is ignored by both trocarRoda wrappers.
        engine::Ref<GameObject> template_ = roda;
        button->onClick.addListener(*this, [this, template_, frente] {
            if (frente)
                trocarRodaFrente(template_.get());
            else
                trocarRodaTraseira(template_.get());
        });
    }
}

void AcessoriosOficina::cartoesAcessorios() {
    if (!cardAcessorios || !menuPaiAcessorios) return;
    for (const auto& acessorio : listaAcessorios) {
        if (!acessorio) continue;
        GameObject* card = scene().instantiate(*cardAcessorios, menuPaiAcessorios.get());
        card->setName(acessorio->name());
        // Picture and title are optional: a card lacking either child or component still gets its
        // button bound below.
        if (GameObject* img = card->find("ImgCard"))
            if (auto* image = img->getComponent<engine::Image>())
                if (auto* config = acessorio->getComponent<ConfigAcessorio>()) image->setSprite(config->imgObj);
        if (GameObject* title = card->find("Title"))
            if (auto* text = title->getComponent<engine::Text>()) text->setPlainText(acessorio->name());
        if (auto* button = card->getComponent<engine::Button>()) {
            engine::Ref<GameObject> template_ = acessorio;
            button->onClick.addListener(*this, [this, template_] {
                if (template_) adicionarAcessorio(template_.get());
            });
        }
    }
}

// ---- rims ----

GameObject* AcessoriosOficina::rimCopy(GameObject& roda, GameObject& wheel, bool meiaVolta) {
    GameObject* copia = scene().instantiate(roda, &wheel);
    copia->transform().setLocalPosition({});
    // The half turn sends a rim point at x = 0.2 to x = -0.2, so one template serves both sides.
    // Position and rotation are overwritten because the template's own pose would offset the rim
    // from the wheel's centre.
    copia->transform().setLocalRotation(meiaVolta ? Quat::euler(0, 180, 0) : Quat());
    return copia;
}

void AcessoriosOficina::trocarRoda(GameObject& roda, const Eixo& eixo) {
    GameObject* truck = caminhao();
    Rodas* rodas = truck ? truck->getComponent<Rodas>() : nullptr;
    // Tested before anything is touched, so a truck that could not be saved keeps its present
    // wheels.
    if (!rodas || !truck->getComponent<Data>()) return;
    for (bool direita : {false, true})
        for (const auto& w : rodas->*(direita ? eixo.direita : eixo.esquerda)) {
            if (!w) continue;
            // Old children go before the new rim is added; in the other order the new rim would be
            // destroyed with them.
            destruirFilhos(*w);
            rimCopy(roda, *w, direita);
            mostrarMalha(*w, false);
            // Set inside the loop, so the recorded name changes only once at least one wheel has
            // really received the rim.
            rodas->*eixo.nomeRodas = roda.name();
            this->*eixo.nomeOficina = roda.name();
        }
    salvar(truck);
}

void AcessoriosOficina::trocarRodaFrente(GameObject* roda) {
    if (roda) trocarRoda(*roda, kFrente);
}

void AcessoriosOficina::trocarRodaTraseira(GameObject* roda) {
    if (roda) trocarRoda(*roda, kTras);
}

// "Original" shows the stock mesh and clears the wheel (wheels whose mesh sits on a child are skipped, their
// children being the stock wheel). Another name clears the wheel and fits the rim, also on such wheels, as a
// card does. A name no template has keeps the stock wheel in view, and the name stays in Rodas for the file.
void AcessoriosOficina::ativar(const std::string& nome, const Eixo& eixo) {
    // Recorded before the truck is looked up, so the workshop's name follows the request even when
    // no truck is selected.
    this->*eixo.nomeOficina = nome;
    GameObject* truck = caminhao();
    Rodas* rodas = truck ? truck->getComponent<Rodas>() : nullptr;
    if (!rodas) return;
    const bool original = nome == Rodas::kOriginal;
    // Null here means either the stock wheel or an unknown name, which is why the loop must test
    // original before it tests roda.
    GameObject* roda = original ? nullptr : porNome(this->*eixo.catalogo, nome);
    for (bool direita : {false, true})
        for (const auto& w : rodas->*(direita ? eixo.direita : eixo.esquerda)) {
            if (!w) continue;
            // A mesh on the wheel itself tells that its children are fitted rims; without one,
            // clearing them would remove the stock wheel.
            const bool temMalha = w->getComponent<engine::MeshRenderer>() != nullptr;
            if (original) {
                if (!temMalha) continue;
                mostrarMalha(*w, true);
                destruirFilhos(*w);
                rodas->*eixo.nomeRodas = nome;
                continue;
            }
            if (!roda) {
                engine::Log::warning("Roda não encontrada no array: ", nome);
                mostrarMalha(*w, true);
                continue;
            }
            destruirFilhos(*w);
            mostrarMalha(*w, false);
            rimCopy(*roda, *w, direita);
            rodas->*eixo.nomeRodas = nome;
            // Runs once for each left wheel fitted, after the rim is in place: a truck with two
            // left front wheels calls it twice, and the rear pair never does.
            if (!direita && eixo.carregarPosicoes) rodas->loadPosRodas();
        }
}

void AcessoriosOficina::ativarRoda(const std::string& rodaEscolhida) { ativar(rodaEscolhida, kFrente); }

void AcessoriosOficina::ativarRodaTraseira(const std::string& rodaEscolhida) { ativar(rodaEscolhida, kTras); }

// ---- track width ----

void AcessoriosOficina::ajustar(float value, bool frente) {
    GameObject* truck = caminhao();
    Rodas* rodas = truck ? truck->getComponent<Rodas>() : nullptr;
    if (!rodas) return;
    for (const auto& [nome, pos] : Rodas::controladores()) {
        // The names read "<F|R><L|R>[1]_WheelController".
        const std::string_view n(nome);
        // "RL1_WheelController" gives 'R' and 'L', a rear left wheel; the optional 1 plays no
        // part, so both wheels of a doubled pair get the same x.
        const bool dianteira = n[0] == 'F';
        if (dianteira != frente) continue;
        GameObject* c = rodas->controlador(nome);
        // Trucks need not have all the controllers; the stored position of an absent one is left
        // as it was.
        if (!c) continue;
        const bool esquerda = n[1] == 'L';
        Vec3 p = c->transform().localPosition();
        p.x = esquerda ? -value : value;
        c->transform().setLocalPosition(p);
        // The stored position must follow the transform before salvar runs, or the save would not
        // hold the new width.
        rodas->*pos = p;
    }
    salvar(truck);
}

void AcessoriosOficina::AjustarPosicaoRoda(float value) { ajustar(value, true); }

void AcessoriosOficina::AjustarPosicaoRodaTraseira(float value) { ajustar(value, false); }

// ---- accessories ----

void AcessoriosOficina::iniciarPosicionamento(GameObject& alvo) {
    // Only the first start of a session reads the camera's state. Starting on another accessory
    // mid-session would find the camera already switched off by this method, and
    // terminarPosicionamento would then leave it off.
    if (!posicionando_) {
        camera* c = cam.get();
        camLigada_ = c && c->enabled();
    }
    posicionando_ = true;
    // update cancels the session unless a target is set and the movement menu is active, so both
    // are put in place in this one call.
    if (auto* m = moveScript.get()) {
        m->objetoSelecionado = &alvo;
    }
    if (menuAcessorios) menuAcessorios->setActive(false);
    if (menuMovement) menuMovement->setActive(true);
    if (auto* m = moveScript.get()) m->DefinirObjetoSelecionado(&alvo);
    if (auto* c = cam.get()) c->setEnabled(false);
    if (auto* c = camOf.get()) c->setEnabled(true);
}

// Clears the target, so callers that still need the object must fetch it first. The main camera
// comes back on only if it was on when the session began.
void AcessoriosOficina::terminarPosicionamento() {
    if (auto* m = moveScript.get()) m->objetoSelecionado = nullptr;
    if (auto* c = cam.get(); c && camLigada_) c->setEnabled(true);
    if (auto* c = camOf.get()) c->setEnabled(false);
    if (menuMovement) menuMovement->setActive(false);
    if (menuAcessorios) menuAcessorios->setActive(true);
    posicionando_ = false;
    camLigada_ = false;
}

void AcessoriosOficina::adicionarAcessorio(GameObject* acessorio) {
    GameObject* truck = caminhao();
    if (!truck || !acessorio) return;
    acessorioAtual = acessorio;
    // The copy starts at the truck's own world position and rotation, whatever pose the template
    // has.
    const engine::Pose pose{truck->transform().position(), truck->transform().rotation()};
    GameObject* copia = scene().instantiate(*acessorio, pose, truck);
    // The name is the key for later loads: aplicarAcessorio records it and carregarAcessorios
    // searches listaAcessorios for it.
    copia->setName(acessorio->name());
    iniciarPosicionamento(*copia);
    AtualizarListaAcessoriosInstalados();
}

void AcessoriosOficina::aplicarAcessorio() {
    GameObject* truck = caminhao();
    auto* lista = truck ? truck->getComponent<AcessoriosCaminhao>() : nullptr;
    GameObject* sel = moveScript ? moveScript->objetoSelecionado.get() : nullptr;
    if (lista && sel) {
        // Local values are stored because the copy is a child of the truck, so they hold wherever
        // the truck stands.
        const engine::Transform& t = sel->transform();
        const int i = lista->indice(sel);
        // -1 marks a copy not yet entered, which gets a new entry; an edited one overwrites its
        // own, so applying twice never makes a duplicate.
        if (i < 0) {
            lista->acrescentar(sel->name(), sel, t.localPosition(), t.localEulerAngles(), t.localScale());
        } else {
            (*lista->posicaoAcessorio)[size_t(i)] = t.localPosition();
            (*lista->rotacaoAcessorio)[size_t(i)] = t.localEulerAngles();
            (*lista->escalaAcessorio)[size_t(i)] = t.localScale();
        }
        AtualizarListaAcessoriosInstalados();
        engine::Log::info("Acessório salvo: ", sel->name(), " | Posição: ", vetor(t.localPosition()));
    }
    // Reached even with nothing selected, so the button always brings the accessory menu back.
    // Saving comes after the lists have been updated.
    terminarPosicionamento();
    salvar(truck);
}

void AcessoriosOficina::cancelarAplicacao() {
    // Fetched before the session ends, since terminarPosicionamento clears the selection.
    GameObject* sel = moveScript ? moveScript->objetoSelecionado.get() : nullptr;
    terminarPosicionamento();
    if (sel) {
        GameObject* truck = caminhao();
        auto* lista = truck ? truck->getComponent<AcessoriosCaminhao>() : nullptr;
        // Separates a fresh copy, which is destroyed, from an installed accessory under edit,
        // which stays along with its list entry.
        const bool instalado = lista ? lista->indice(sel) >= 0 : false;
        if (!instalado) scene().destroy(sel);
    }
    acessorioAtual = nullptr;
}

void AcessoriosOficina::EditarAcessorio(GameObject* acessorio) {
    if (!acessorio) return;
    iniciarPosicionamento(*acessorio);
}

void AcessoriosOficina::RemoverAcessorio(GameObject* acessorio) {
    if (!acessorio) return;
    GameObject* truck = caminhao();
    if (auto* lista = truck ? truck->getComponent<AcessoriosCaminhao>() : nullptr)
        if (const int i = lista->indice(acessorio); i >= 0) lista->remover(size_t(i));
    scene().destroy(acessorio);
    salvar(truck);
    AtualizarListaAcessoriosInstalados();
}

void AcessoriosOficina::AtualizarListaAcessoriosInstalados() {
    GameObject* pai = menuPaiAcessoriosInstalados.get();
    if (!pai) return;
    // Cleared before the truck is checked, so a truck without a list shows an empty panel and not
    // the previous truck's rows.
    destruirFilhos(*pai);
    GameObject* truck = caminhao();
    auto* lista = truck ? truck->getComponent<AcessoriosCaminhao>() : nullptr;
    if (!lista || !cardAcessorioInstalado) return;
    for (size_t i = 0; i < lista->acessoriosOficina.size(); ++i) {
        engine::Ref<GameObject> copia = lista->acessoriosOficina[i];
        // Slots left empty by a name the catalogue lacked get no row, having no object to edit or
        // remove.
        if (!copia) continue;
        GameObject* card = scene().instantiate(*cardAcessorioInstalado, pai);
        if (GameObject* title = card->find("Title"))
            if (auto* text = title->getComponent<engine::Text>())
                text->setPlainText(i < lista->nomesAcessorios->size() ? (*lista->nomesAcessorios)[i] : copia->name());
        auto bind = [&](const char* nome, auto acao) {
            GameObject* g = card->find(nome);
            auto* b = g ? g->getComponent<engine::Button>() : nullptr;
            // The button holds the copy and not its index, because removals shift the indices. If
            // the copy is gone by the press, both actions return on null.
            if (b) b->onClick.addListener(*this, [this, copia, acao] { (this->*acao)(copia.get()); });
        };
        bind("BtnEditar", &AcessoriosOficina::EditarAcessorio);
        bind("BtnRemover", &AcessoriosOficina::RemoverAcessorio);
    }
}

// Rebuilds the copies from the saved lists. It appends slots, so copy i meets entry i only if
// acessoriosOficina is empty at the start.
void AcessoriosOficina::carregarAcessorios() {
    GameObject* truck = caminhao();
    auto* lista = truck ? truck->getComponent<AcessoriosCaminhao>() : nullptr;
    if (lista) {
        const auto& nomes = *lista->nomesAcessorios;
        // Stops at the shortest saved list: four names with three positions load three
        // accessories, and no list is read past its end.
        const size_t n = std::min({nomes.size(), lista->posicaoAcessorio->size(), lista->rotacaoAcessorio->size(),
                                   lista->escalaAcessorio->size()});
        for (size_t i = 0; i < n; ++i) {
            GameObject* modelo = porNome(listaAcessorios, nomes[i]);
            if (!modelo) {
                engine::Log::warning("Prefab do acessório ", nomes[i], " não encontrado!");
                // With the second of three names unknown, the third copy still lands in slot 2,
                // beside its own name and pose.
                lista->acessoriosOficina.emplace_back(nullptr);
                continue;
            }
            GameObject* copia = scene().instantiate(*modelo, truck);
            copia->setName(modelo->name());
            // Applied after parenting to the truck, as the saved values are relative to it.
            copia->transform().setLocalPosition((*lista->posicaoAcessorio)[i]);
            copia->transform().setLocalEulerAngles((*lista->rotacaoAcessorio)[i]);
            copia->transform().setLocalScale((*lista->escalaAcessorio)[i]);
            lista->acessoriosOficina.emplace_back(copia);
        }
    }
    salvar(truck);
    AtualizarListaAcessoriosInstalados();
}

void AcessoriosOficina::update() {
    if (!posicionando_) return;
    // A session also ends when its target disappears, for instance through RemoverAcessorio, or
    // when the movement menu or a parent of it is hidden. Cancelling then restores the cameras and
    // discards a copy not yet applied. An unset menuMovement does not count as hidden.
    const bool semAlvo = !moveScript || !moveScript->objetoSelecionado;
    const bool semMenu = menuMovement && !menuMovement->activeInHierarchy();
    if (semAlvo || semMenu) cancelarAplicacao();
}

}  // namespace game
