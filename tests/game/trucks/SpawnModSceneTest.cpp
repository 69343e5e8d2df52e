// The dealership drive on a small scene: what the driver template must carry, and what is left unbound when it
// lacks a part.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/vehicle/VehicleController.h"
#include "game/driver/DriverController.h"
#include "game/driver/EnterExitSystem.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/UpdateHud.h"
#include "game/trucks/SpawnSelect.h"
#include "tests/game/trucks/RiggingFixture.h"

using engine::GameObject;
using namespace rigging_test;

namespace {

// Runs the dealership's spawnModScene sequence with a complete driver template and with incomplete
// ones, then reads what the HUD, the updater and the driver were bound to. A Parts row is a set of
// switches that driverTemplate turns into an object tree, which must be in place before the
// sequence starts. Drive supplies the scene around it and gives the HUD references to earlier
// objects, so a binding that was left out shows as those references unchanged. The checks are made
// after about ten seconds of game time, when the sequence has ended.
struct Parts {
    const char* name;
    bool joysticks, canvas, button, entrySystem, controller;
};

// The member initialisers create their objects in w, which belongs to the Dealership base and is
// therefore constructed before them.
struct Drive : Dealership {
    game::HUDGame* hud = w.scene().createObject("HUD")->addComponent<game::HUDGame>();
    game::UpdateHud* updateHud = w.scene().createObject("UpdateHud")->addComponent<game::UpdateHud>();
    game::SpawnSelect* chooser = w.scene().createObject("MenuSelecaoSpawn")->addComponent<game::SpawnSelect>();
    engine::Button* earlierButton = w.scene().createObject("EntrarAntes")->addComponent<engine::Button>();
    GameObject* earlierControls = w.scene().createObject("ControlesAntes");
    GameObject* driverPoint = w.scene().createObject("SpawnPlayerPos");
    Drive() {
        add("CaminhaoA", fullTruck());
        selecao->hudGame = hud;
        selecao->updateHud = updateHud;
        selecao->spawnPlayer = chooser;
        selecao->spawnVehicleScene = spot;
        selecao->spawnPlayerPos = driverPoint;
        // Away from the origin, so a driver left at the default position would fail the placement
        // check.
        driverPoint->transform().setPosition({4, 0, 2});
        hud->EnterExitCar = earlierButton;
        hud->playerControls = earlierControls;
        chooser->spawn = selecao;
        // Set by hand in place of a pick; selectSpawn and spawnPlayer both set it when the player
        // chooses.
        chooser->selecionado = true;
    }
    // Kept active under an inactive holder, as the scene keeps its templates.
    void driverTemplate(const Parts& p) {
        GameObject* holder = w.scene().createObject("Modelos");
        // Switched off before the template is added, so the template's components are never active
        // in the scene.
        holder->setActive(false);
        GameObject* root = w.scene().createObject("Motorista", holder);
        if (p.controller) root->addComponent<game::DriverController>();
        if (p.entrySystem) root->addComponent<game::EnterExitSystem>();
        selecao->playerPrefab = root;
        // The canvas and the button belong to the joystick child, so without it their switches
        // have no effect. The template is already assigned by now and is still used.
        if (!p.joysticks) return;
        GameObject* canvas = w.scene().createObject("UI_Canvas_AmbuloInputs_Joysticks", root);
        // Starts disabled, so finding it enabled later proves that the sequence switched it on.
        if (p.canvas) canvas->addComponent<engine::Canvas>()->setEnabled(false);
        if (p.button) w.scene().createObject("btnEntrarCaminhao", canvas)->addComponent<engine::Button>();
    }
};

}  // namespace

TEST(SpawnModScene, ADriverTemplateLackingAPartLeavesItsBindingsOut) {
    const Parts rows[] = {
        {"whole", true, true, true, true, true},
        {"no joystick child", false, false, false, true, true},
        {"joystick child without a canvas", true, false, true, true, true},
        {"no enter button", true, true, false, true, true},
        {"no entry system", true, true, true, false, true},
        {"no character controller", true, true, true, true, false},
    };
    for (const Parts& p : rows) {
        SCOPED_TRACE(p.name);
        Drive d;
        d.driverTemplate(p);
        d.selecao->startSequence(d.selecao->spawnModScene());
        // Game time a little over ten seconds, enough for the sequence to finish; the assertion on
        // the truck catches a run that does not.
        d.w.runFor(10.1);
        GameObject* truck = d.selecao->vehiclePrefab.get();
        ASSERT_TRUE(truck) << "the drive reaches its end";
        EXPECT_FALSE(d.w.log().contains("ERRO REAL"));
        // The driver's copy carries the "(Clone)" suffix, so this search cannot return the
        // template itself. The truck's copy, in contrast, keeps its template's exact name.
        GameObject* driver = d.w.scene().find("Motorista(Clone)");
        ASSERT_TRUE(driver);
        // Placed there; a driver that walks may have started to fall since.
        const engine::Vec3 off = driver->transform().position() - d.driverPoint->transform().position();
        // The height is left out by setting y to 0, so the driver must stand within 0.01 of x = 4,
        // z = 2 whatever its fall.
        EXPECT_LT(engine::Vec3(off.x, 0, off.z).length(), 0.01f);
        // The HUD takes the controls and the button together or not at all. In the row without an
        // enter button this is true && true && false, so the canvas that does exist is not bound
        // either.
        const bool bound = p.joysticks && p.canvas && p.button;
        GameObject* joysticks = driver->find("UI_Canvas_AmbuloInputs_Joysticks");
        if (bound) {
            EXPECT_EQ(d.hud->playerControls.get(), joysticks);
            EXPECT_TRUE(joysticks->getComponent<engine::Canvas>()->enabled()) << "switched on";
            engine::Button* enter = joysticks->find("btnEntrarCaminhao")->getComponent<engine::Button>();
            EXPECT_EQ(d.hud->EnterExitCar.get(), enter);
            // The HUD gets the button even without an entry system; what is missing then is the
            // click listener.
            EXPECT_EQ(enter->onClick.runtimeListenerCount(), p.entrySystem ? 1 : 0);
            if (p.controller) {
                EXPECT_EQ(driver->getComponent<game::DriverController>()->hudPlayer.get(),
                          joysticks->getComponent<engine::Canvas>());
            }
        } else {
            EXPECT_EQ(d.hud->EnterExitCar.get(), d.earlierButton) << "the earlier references stay";
            EXPECT_EQ(d.hud->playerControls.get(), d.earlierControls);
        }
        // The HUD is bound to the truck only for a driver that can walk.
        EXPECT_EQ(d.updateHud->vh.get(), p.controller ? truck->getComponent<engine::VehicleController>() : nullptr);
    }
}

TEST(SpawnModScene, WithoutADriverTemplateTheTruckStillComes) {
    Drive d;
    // driverTemplate is not called, so the sequence has no driver to copy. It logs that and
    // carries on to deliver the truck, leaving the HUD's earlier button in place.
    d.selecao->startSequence(d.selecao->spawnModScene());
    d.w.runFor(10.1);
    EXPECT_TRUE(d.selecao->vehiclePrefab);
    EXPECT_TRUE(d.w.log().contains("spawnModScene: sem modelo de motorista"));
    EXPECT_EQ(d.hud->EnterExitCar.get(), d.earlierButton);
}
