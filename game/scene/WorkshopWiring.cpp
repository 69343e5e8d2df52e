#include "game/scene/WorkshopWiring.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/camera.h"
#include "game/scene/SceneWiring.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/workshop/AcessoriosOficina.h"
#include "game/workshop/CamOficina.h"
#include "game/presentation/UpdateHud.h"
#include "game/workshop/HUDOficina.h"
#include "game/workshop/SistemaSkin.h"
#include "game/workshop/Zeptar_ExampleScript.h"
#include "game/workshop/TriggerOficina.h"

namespace game {

void wireWorkshop(const SceneParts& p) {
    const WorkshopScene& w = p.workshop;
    if (!w.oficina) return;
    AcessoriosOficina& o = *w.oficina;
    o.selecao = p.trucks.selecao;
    o.cam = p.records.cam;
    if (w.camOf && p.records.mainCamera) w.camOf->cameraTransform = p.records.mainCamera;
    HUDOficina* hud = p.trucks.driving.hudOficina;
    if (hud) hud->oficinaMenu = w.oficinaMenu;
    if (engine::GameObject* zone = p.world.shared.workshopZone)
        zone->addComponent<TriggerOficina>()->hudOf = hud;
    // The handling sliders keep their panel; it becomes the menu's settings tab, shortened to the tab's height and
    // raised so that its buttons stay clear of the save button.
    if (engine::GameObject* handling = p.trucks.driving.menuHandling; handling && w.painelAjustes) {
        handling->setParent(w.painelAjustes, false);
        if (auto* rect = handling->getComponent<engine::RectTransform>()) rect->place({0, 20}, {520, 620});
        handling->setActive(true);
    }
    if (engine::Button* save = p.trucks.btnSaveOficina; save && w.lugarSalvar) {
        engine::GameObject& g = save->gameObject();
        g.setParent(w.oficinaMenu, false);
        if (auto* rect = g.getComponent<engine::RectTransform>())
            if (auto* place = w.lugarSalvar->getComponent<engine::RectTransform>())
                rect->place(place->anchoredPosition, place->sizeDelta);
    }
    wirePaint(p);
}

// The HUD binding points the paint panels at each truck it binds; the skin panel paints the dealership's truck.
void wirePaint(const SceneParts& p) {
    const PaintScene& paint = p.paint;
    if (UpdateHud* binding = p.records.updateHud) {
        binding->pinturaCaminhao = paint.pinturaCaminhao;
        binding->pinturaVidro = paint.pinturaVidro;
    }
    if (paint.skins) paint.skins->selecao = p.trucks.selecao;
}

}  // namespace game
