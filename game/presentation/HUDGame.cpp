/*
 * Pop-ups are made by instantiating templates held as references. Both tow variants build their
 * copy through towPopUp(), then give the scene's Guincho the copy and its loading object; the paid
 * one also binds buttons to that service and fills in the price, while the free one hides those
 * controls.
 */
#include "game/presentation/HUDGame.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/freight/Guincho.h"
#include "game/freight/HudGuincho.h"
#include "game/presentation/Mensagem.h"
#include "game/shell/PexloManager.h"
#include "game/trucks/SelecaoCarro.h"

namespace game {

void HUDGame::start() {
    if (btnRecarregarCena) btnRecarregarCena->onClick.addListener(*this, [this] { RecarregarCenaAtual(); });
    if (btnGuincho) btnGuincho->onClick.addListener(*this, [this] { CreatePopUpGuinho(); });
}

void HUDGame::mensagem(const std::string& text) {
    if (!mensagemErroCompra) return;
    engine::GameObject* copy = scene().instantiate(*mensagemErroCompra);
    // The text is only stored here; the copy's own update() writes it to the label.
    if (auto* m = copy->getComponent<Mensagem>()) m->mensagem = text;
}

void HUDGame::destroyMensagem(engine::GameObject* s) {
    if (s) scene().destroy(s);
}

void HUDGame::RecarregarCenaAtual() {
    engine::Engine& e = engine();
    // A negative index cannot be used to load by index, so the running scene is reloaded directly
    // instead.
    if (e.sceneIndex() < 0)
        e.reloadScene();
    else
        e.loadSceneByIndex(e.sceneIndex());
}

namespace {

// A copy of the tow pop-up template under the driving HUD, keeping the template's local layout, with its close
// button bound; null without the template or the canvas.
HudGuincho* towPopUp(HUDGame& hud, engine::GameObject*& copy) {
    // The copy comes back separately from the view: a null return with `copy` set means the pop-up
    // exists but its template carries no HudGuincho.
    copy = nullptr;
    if (!hud.popUpGuincho || !hud.hudGeral) return nullptr;
    copy = hud.scene().instantiate(*hud.popUpGuincho, hud.hudGeral.get());
    auto* view = copy->getComponent<HudGuincho>();
    if (view && view->btnFechar) {
        // The handler captures a weak handle, not the raw pointer: if the pop-up has already gone,
        // get() gives null and destroyMensagem() does nothing.
        engine::Ref<engine::GameObject> popUp = copy;
        view->btnFechar->onClick.addListener(hud, [&hud, popUp] { hud.destroyMensagem(popUp.get()); });
    }
    return view;
}

}  // namespace

void HUDGame::CreatePopUpGuinho() {
    engine::GameObject* copy = nullptr;
    HudGuincho* view = towPopUp(*this, copy);
    if (!copy) return;
    auto* service = scene().findObjectOfType<Guincho>(true);
    if (!service) return;
    // This has to come before precoFinal is read below, so that the label shows the price to the
    // tow point just found.
    service->CalcularPontoMaisPerto();
    if (!view) return;
    if (view->btnAdsGuincho)
        view->btnAdsGuincho->onClick.addListener(*service, [service] {
            // The chain is followed at the press, not at binding, so a selection made later counts
            // and a missing link makes the press do nothing.
            if (service->selecao && service->selecao->pexlo) service->selecao->pexlo->chamarGuincho();
        });
    if (view->btnPagarGuincho) view->btnPagarGuincho->onClick.addListener(*service, [service] { service->pagarGuincho(); });
    // Without a tow point the price is not a number to show.
    if (view->txtPreco && std::isfinite(service->precoFinal)) view->txtPreco->setText(brl.currency(service->precoFinal));
    service->menu = view->loading;
    service->popup = copy;
}

void HUDGame::CreatePopUpGuinhoGratis() {
    engine::GameObject* copy = nullptr;
    HudGuincho* view = towPopUp(*this, copy);
    auto* service = scene().findObjectOfType<Guincho>(true);
    if (!view || !service) return;
    // The close button is hidden too, so the player cannot dismiss this pop-up; service->popup
    // keeps hold of it.
    for (engine::Button* b : {view->btnAdsGuincho.get(), view->btnPagarGuincho.get(), view->btnFechar.get()})
        if (b) b->gameObject().setActive(false);
    if (view->txtPreco) view->txtPreco->gameObject().setActive(false);
    service->menu = view->loading;
    service->popup = copy;
}

}  // namespace game
