/*
 * Pays and closes a freight job at a delivery zone. A vehicle entering binds the shared button to
 * this zone and shows it, and leaving hides it. Pressing it runs entregarCarga, which uses the
 * hitch remembered at entry and clears the job held in hudF.
 */
#include "game/freight/TriggerEntregaCarga.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/freight/ConectarTrailer.h"
#include "game/freight/HUDFretes.h"
#include "game/freight/SelecaoReboque.h"
#include "game/mods/LoadReboque.h"
#include "game/shell/Dinheiro.h"

namespace game {

void TriggerEntregaCarga::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& root = other.gameObject().root();
    conectorReboque = root.getComponentInChildren<ConectarTrailer>(true);
    if (!root.compareTag("Vehicle") || !btnEntrega) return;
    // A binding on every zone would pay once per zone: listeners act on hidden targets too.
    btnEntrega->onClick.removeListener(std::string(kBinding));
    btnEntrega->onClick.addListener(*this, kBinding, [this] { entregarCarga(); });
    btnEntrega->gameObject().setActive(true);
}

void TriggerEntregaCarga::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().root().compareTag("Vehicle") && btnEntrega) btnEntrega->gameObject().setActive(false);
}

void TriggerEntregaCarga::entregarCarga() {
    if (!hudF) return;
    HUDFretes& f = *hudF;
    // The zone's own dinheiro wins; the one held by carga is the fallback.
    Dinheiro* saldo = dinheiro ? dinheiro.get() : (carga ? carga->dinheiro.get() : nullptr);
    if (saldo) saldo->adicionarDinheiro(f.valorCarga);
    // A trailer job is checked first. Its trailer is destroyed, while a cargo object is only
    // switched off and so can be shown again.
    if (f.reboqueAtual) {
        SelecaoReboque* selecao = carga ? carga->selecaoReboque.get() : nullptr;
        if (selecao && selecao->trailerInstance) scene().destroy(selecao->trailerInstance.get());
        f.reboqueAtual = nullptr;
    } else if (f.cargaAtual) {
        if (f.CargaSelecionada) f.CargaSelecionada->setActive(false);
        f.cargaAtual = nullptr;
    }
    f.pontoSelecionado = nullptr;
    if (conectorReboque) {
        conectorReboque->desconectarReboque();
        conectorReboque->engatado = false;
        if (conectorReboque->engate) conectorReboque->engate->gameObject().setActive(false);
    }
    f.ativarIconesTrabalho();
    if (btnEntrega) btnEntrega->gameObject().setActive(false);
    f.trabalhoAtivo = false;
    gameObject().setActive(false);
    // Reset after the payment above has read it; until a new job sets a value, another call would
    // add 0.
    f.valorCarga = 0;
}

}  // namespace game
