/*
 * Plays one of two scripted visits in the game scene, chosen by toShop. Both wait for the main
 * menu, hide it and call spawnOnFoot, which makes the driver and hands it to the HUD, the GPS, the
 * controller and the cameras. The truck script then works with a held key and button presses at
 * fixed delays, while the shop script places the driver directly. Button presses go through
 * onPointerClick, so they reach the same listeners as a player's.
 */
#include "apps/game/testscenes/DriverScene.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/driver/DriverController.h"
#include "game/driver/EnterExitSystem.h"
#include "game/driver/HudLojaRoupa.h"
#include "game/driver/TriggerLojaRoupas.h"
#include "game/freight/GPS.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/HudMenu.h"
#include "game/presentation/UpdateHud.h"
#include "game/presentation/camera.h"
#include "game/scene/GameScene.h"
#include "game/trucks/SelecaoCarro.h"

using namespace engine;

namespace {

// Metres in front of the shop zone's centre where the driver first stands, facing it.
constexpr float kBeforeShop = 9;

class DriverVisit : public Component {
public:
    // Read only after the wait for the menu, so the builder can set it once the component has been
    // added.
    bool toShop = false;

    void start() override { startSequence(visit()); }

private:
    Sequence visit() {
        auto* menu = scene().findObjectOfType<game::HudMenu>(true);
        selecao_ = scene().findObjectOfType<game::SelecaoCarro>(true);
        if (!menu || !menu->menuPrincipal || !selecao_ || !selecao_->playerPrefab) {
            Log::error("Driver visit: the game scene has no main menu or driver template");
            co_return;
        }
        // Stored before the wait, since menuUp_ tests this field and not the local variable.
        menu_ = menu->menuPrincipal;
        co_await until(menuUp_);
        co_await seconds(0.5);
        menu_->setActive(false);
        spawnOnFoot();
        Log::info("Driver visit: the driver is on foot beside the truck");
        if (!toShop) {
            co_await seconds(2);
            // A step to the right, into the truck's entry point.
            engine().input().setKey(Key::D, true);
            co_await seconds(0.5);
            // Ends the step begun half a second earlier. Without the release the key would stay
            // down and the driver would be steered right for the rest of the visit.
            engine().input().setKey(Key::D, false);
            Log::info("Driver visit: at the entry point");
            co_await seconds(4);
            // spawnOnFoot put the driver's own enter button in this HUD field, so the press ends
            // in EnterExitSystem::OnEnterButtonPressed.
            click(hud()->EnterExitCar.get());
            Log::info("Driver visit: getting in");
            co_await seconds(6);
            click(hud()->exitCarButton.get());
            Log::info("Driver visit: getting out");
            co_return;
        }
        auto* shop = scene().findObjectOfType<game::TriggerLojaRoupas>(true);
        // driver_ is still empty if spawnOnFoot gave up early; the visit then ends without a
        // message.
        if (!shop || !driver_) co_return;
        const Vec3 zone = shop->transform().position();
        // The shop's forward direction picks the side: a zone at (10, 0, 20) facing +z puts the
        // driver at (10, 0, 29).
        const Vec3 front = zone + shop->transform().forward() * kBeforeShop;
        driver_->transform().setPosition(front);
        // The target takes its height from the driver's position, so the driver turns towards the
        // zone without tilting up or down.
        driver_->transform().lookAt(Vec3{zone.x, front.y, zone.z});
        co_await seconds(3);
        // The driver is set on the zone's centre in one move, with no walking in between.
        driver_->transform().setPosition(zone);
        Log::info("Driver visit: in the clothes shop");
        co_await seconds(0.5);
        if (auto* open = shop->Btn_Open_Menu.get()) open->onPointerClick({});
        co_await seconds(2);
        if (auto* h = shop->hudCloth.get())
            if (auto* next = h->RightBone.get()) next->onPointerClick({});
        Log::info("Driver visit: the next cap");
    }

    game::HUDGame* hud() const { return selecao_ ? selecao_->hudGame.get() : nullptr; }
    static void click(Button* b) {
        if (b) b->onPointerClick({});
    }

    // The dealership drive's on-foot steps, on the wiring's template and rig.
    void spawnOnFoot() {
        game::SelecaoCarro& s = *selecao_;
        game::HUDGame* hud = s.hudGame.get();
        GameObject* spawn = s.spawnPlayerPos.get();
        // Tested before anything is created, so an incomplete scene gets no half-wired driver.
        if (!hud || !spawn || !s.updateHud || !s.updateHud->cam) return;
        GameObject* driver = scene().instantiate(*s.playerPrefab, Pose{spawn->transform().position(), spawn->transform().rotation()});
        // Makes the driver active whatever state the template is kept in.
        driver->setActive(true);
        driver_ = driver;
        GameObject* joysticks = driver->find("UI_Canvas_AmbuloInputs_Joysticks");
        auto* enter = joysticks->find("btnEntrarCaminhao")->getComponent<Button>();
        auto* system = driver->getComponent<game::EnterExitSystem>();
        enter->onClick.addListener(*system, [system] { system->OnEnterButtonPressed(); });
        // The cast gives null when the stored camera component is of another type, and the system
        // then has no on-foot camera.
        system->camPlayer = dynamic_cast<CameraBrain*>(s.camPlayer.get());
        hud->EnterExitCar = enter;
        hud->playerControls = joysticks;
        auto* controller = driver->getComponent<game::DriverController>();
        controller->hudPlayer = joysticks->getComponent<Canvas>();
        if (s.gps) s.gps->playerReal = driver;
        s.instanceVehicle(s.indexVehicle, s.spawnVehicleScene.get());
        if (hud->hudGeral) hud->hudGeral->setActive(true);
        // The driver begins outside the truck, so the driving controls start hidden while the
        // general HUD shows.
        if (hud->VehicleControls) hud->VehicleControls->setActive(false);
        game::camera& cam = *s.updateHud->cam;
        s.updateHud->updateControls(s.vehiclePrefab.get());
        controller->mainCamera = &cam.gameObject();
        // The controller's joystick canvas and main camera are both filled in before this call.
        controller->inicializarPlayer();
        if (s.camPlayer) s.camPlayer->setEnabled(true);
        // Only the component is switched off. Its object stays active, which matters because the
        // controller has just been given that object as its main camera.
        cam.setEnabled(false);
        cam.ajustarCam();
        cam.modeloVisual = driver;
    }

    // False while menu_ is empty or hidden, also when a parent hides it.
    struct MenuUp {
        DriverVisit* self;
        bool operator()() const { return self->menu_ && self->menu_->activeInHierarchy(); }
    };

    Ref<GameObject> menu_;
    Ref<game::SelecaoCarro> selecao_;
    Ref<GameObject> driver_;
    MenuUp menuUp_{this};
};

}  // namespace

void buildDriverScene(Scene& scene) {
    game::buildGameScene(scene);
    scene.createObject("DriverVisit")->addComponent<DriverVisit>();
}

// The same visit as buildDriverScene, with the flag set before the coroutine reaches its branch.
void buildClothesShopScene(Scene& scene) {
    game::buildGameScene(scene);
    scene.createObject("DriverVisit")->addComponent<DriverVisit>()->toShop = true;
}
