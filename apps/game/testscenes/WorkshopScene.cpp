/*
 * Builds the whole game scene and adds a component that plays the player's part up to the
 * workshop. Its coroutine waits for the start-up to settle, swaps the menus for the driving view,
 * and then places a truck on the workshop zone. The order matters, since the start-up's own
 * routing would otherwise bring a menu up again.
 */
#include "apps/game/testscenes/WorkshopScene.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/HudMenu.h"
#include "game/presentation/MenuCamera.h"
#include "game/presentation/UpdateHud.h"
#include "game/presentation/camera.h"
#include "game/scene/GameScene.h"
#include "game/trucks/SelecaoCarro.h"

using namespace engine;

namespace {

class WorkshopVisit : public Component {
public:
    void start() override { startSequence(visit()); }

private:
    Sequence visit() {
        // The objects are looked up a second after the start, once the scene has had time to run
        // its own start-up.
        co_await seconds(1.0);
        auto* selecao = scene().findObjectOfType<game::SelecaoCarro>(true);
        auto* menu = scene().findObjectOfType<game::HudMenu>(true);
        // The start-up's slideshow routes to the main menu or the profile form when it ends; the visit waits for
        // that, or the menu comes back over the workshop.
        auto routed = [menu] {
            auto shown = [](const engine::Ref<GameObject>& g) { return g && g->activeInHierarchy(); };
            // Without a menu there is nothing to wait for, so the visit goes on at once.
            return !menu || shown(menu->menuPrincipal) || shown(menu->createProfile);
        };
        co_await until(routed);
        // The start-up's loading screen goes, as the first drive would take it away.
        if (selecao && selecao->hudGame)
            if (GameObject* loading = selecao->hudGame->loading.get()) loading->setActive(false);
        GameObject* zone = scene().find("ZonaOficina");
        // Ends the visit before any menu is touched, leaving the start-up's screen in view with
        // the error in the log.
        if (!selecao || !zone) {
            Log::error("Workshop visit: the game scene has no dealership or workshop zone");
            co_return;
        }
        if (menu) {
            if (menu->menuPrincipal) menu->menuPrincipal->setActive(false);
            if (menu->createProfile) menu->createProfile->setActive(false);
        }
        if (auto* hud = selecao->hudGame.get()) {
            if (hud->menuConcessionaria) hud->menuConcessionaria->setActive(false);
            if (GameObject* geral = hud->hudGeral.get()) {
                geral->setActive(true);
                // An active object can still carry a disabled canvas, so both are switched on.
                if (auto* c = geral->getComponent<Canvas>()) c->setEnabled(true);
            }
            if (hud->VehicleControls) hud->VehicleControls->setActive(true);
        }
        // The menu camera goes off before the driving one comes on, so the two are not enabled
        // together.
        if (selecao->menuCam) selecao->menuCam->setEnabled(false);
        if (selecao->cam) selecao->cam->setEnabled(true);
        // instanceVehicle is given an object for the place, so a marker takes the zone's pose,
        // raised 0.4 m to let the truck settle onto the floor rather than start in it. A zone at
        // (10, 0, 5) gives (10, 0.4, 5).
        GameObject* spot = scene().createObject("VagaOficina");
        spot->transform().setPositionAndRotation(zone->transform().position() + Vec3(0, 0.4f, 0),
                                                 zone->transform().rotation());
        Log::info("Workshop visit: truck into the workshop zone");
        selecao->instanceVehicle(0, spot);
        // Read after instanceVehicle, so that the HUD is bound to the truck just placed; with none
        // there, the HUD is left as it is.
        if (GameObject* truck = selecao->vehiclePrefab.get())
            if (selecao->updateHud) selecao->updateHud->updateControls(truck);
    }
};

}  // namespace

void buildWorkshopTestScene(Scene& scene) {
    game::buildGameScene(scene);
    scene.createObject("WorkshopVisit")->addComponent<WorkshopVisit>();
}
