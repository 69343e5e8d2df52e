// The dealership drive in the whole game scene: the driver on foot at once, the spawn-point menu 10 s later and
// held until a pick, then the truck at the picked point; a later drive of the run uses the last pick.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/driver/DriverController.h"
#include "game/driver/EnterExitSystem.h"
#include "game/freight/GPS.h"
#include "game/mods/ModSystem.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/UpdateHud.h"
#include "game/presentation/camera.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/trucks/SpawnSelect.h"
#include "tests/game/scene/GameWorld.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Prefix for the buttons of the spawn menu: adding "BtnLocal2" gives the full path that press()
// takes.
constexpr const char* kLocais = "MenuSelecaoSpawn/Caixa/Locais/";

// Each instance is a freshly launched game with its own profile, so a pick made in one test, or in
// one pass of a loop, starts from a new scene.
struct DealershipDrive : game_test::Game {
    game::SelecaoCarro* selecao = nullptr;
    game::HUDGame* hud = nullptr;
    // The profile has to exist before launch, and two frames run before the lookups. A missing
    // object throws because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    DealershipDrive() {
        createdProfile();
        launch();
        world.runFrames(2);
        selecao = one<game::SelecaoCarro>();
        hud = one<game::HUDGame>();
        if (!selecao || !hud) throw std::runtime_error("no dealership");
        // One flag per catalogue entry, all set, because driveVehicle() on a locked truck only
        // shows a message and starts no drive.
        selecao->isDesbloqueado.assign(one<game::ModSystem>()->listVehicles.size(), true);
    }
    // A missing menu counts as not shown. Only the menu's own active flag is read, not that of its
    // parents.
    bool menuShown() { return hud->menuSelecaoSpawn && hud->menuSelecaoSpawn->activeSelf(); }
    // The driver copies on foot, the template left out.
    std::vector<GameObject*> drivers() {
        std::vector<GameObject*> out;
        for (auto* c : world.scene().findObjectsOfType<game::DriverController>(true))
            if (c->gameObject().activeInHierarchy()) out.push_back(&c->gameObject());
        return out;
    }
    // Counts from zero while the buttons count from one: place(1) belongs to BtnLocal2 and
    // place(2) to BtnLocal3.
    GameObject& place(int n) { return *world.scene().find("LocaisSpawn")->child(size_t(n)); }
};

// Height is dropped so that only the ground position counts: an offset of (3, 10, 4) gives 5.
float flatDistance(const GameObject& a, const GameObject& b) {
    const Vec3 d = a.transform().position() - b.transform().position();
    return Vec3(d.x, 0, d.z).length();
}

}  // namespace

TEST(DealershipDrive, TheSpawnMenuComesAfterTenSecondsAndTheTruckWaitsForThePick) {
    enum class Pick { Button, DriverOnly };
    for (Pick pick : {Pick::Button, Pick::DriverOnly}) {
        SCOPED_TRACE(int(pick));
        DealershipDrive g;
        ASSERT_EQ(g.world.scene().find("LocaisSpawn")->childCount(), 3u) << "the worlds' three spawn places";
        GameObject& truckPoint = *g.selecao->spawnVehicleScene;
        const Vec3 truckPointBefore = truckPoint.transform().position();
        // Kept only as an address to compare with later, never dereferenced, since the pick
        // replaces this truck.
        const GameObject* shown = g.selecao->vehiclePrefab.get();
        g.selecao->driveVehicle();
        std::vector<GameObject*> drivers = g.drivers();
        ASSERT_EQ(drivers.size(), 1u) << "the driver is made at once";
        GameObject* driver = drivers[0];
        GameObject* joysticks = driver->find("UI_Canvas_AmbuloInputs_Joysticks");
        ASSERT_TRUE(joysticks);
        EXPECT_EQ(g.hud->playerControls.get(), joysticks);
        EXPECT_TRUE(joysticks->getComponent<engine::Canvas>()->enabled());
        EXPECT_EQ(&g.hud->EnterExitCar->gameObject(), joysticks->find("btnEntrarCaminhao"));
        EXPECT_EQ(g.hud->EnterExitCar->onClick.runtimeListenerCount(), 1) << "bound to the entry system";
        EXPECT_FALSE(g.hud->menuConcessionaria->activeSelf());
        // The two runs bracket the 10 s wait: 9.9 s is just short of it, and 0.2 s more makes 10.1
        // s.
        g.world.runFor(9.9);
        EXPECT_FALSE(g.menuShown()) << "still loading";
        g.world.runFor(0.2);
        EXPECT_TRUE(g.menuShown());
        g.world.runFor(5);
        EXPECT_TRUE(g.menuShown()) << "held until a pick";
        EXPECT_EQ(g.selecao->vehiclePrefab.get(), shown) << "no truck before the pick";

        GameObject& chosen = g.place(1);
        // The button places both truck and driver. The direct call hands over only the driver's
        // point, so the truck must appear at the dealership's own unmoved point.
        if (pick == Pick::Button)
            g.press(std::string(kLocais) + "BtnLocal2");
        else
            g.one<game::SpawnSelect>()->spawnPlayer(chosen.find("Motorista"));
        g.world.runFrames(2);
        EXPECT_FALSE(g.menuShown());
        GameObject* truck = g.selecao->vehiclePrefab.get();
        ASSERT_TRUE(truck);
        ASSERT_NE(truck, shown);
        if (pick == Pick::Button) {
            EXPECT_LT(flatDistance(*truck, *chosen.find("Caminhao")), 0.5f);
        } else {
            EXPECT_EQ(truckPoint.transform().position(), truckPointBefore) << "the truck's point is not moved";
            EXPECT_LT(flatDistance(*truck, truckPoint), 0.5f);
        }
        // This is the pointer taken before the pick, so the check also proves that the existing
        // driver was moved and not made anew.
        EXPECT_LT(flatDistance(*driver, *chosen.find("Motorista")), 0.5f);
        EXPECT_TRUE(g.hud->hudGeral->activeInHierarchy());
        EXPECT_FALSE(g.hud->VehicleControls->activeSelf()) << "the driver is on foot";
        // The guidance follows the driver once the wiring hands the dealership its GPS.
        if (g.selecao->gps) {
            EXPECT_EQ(g.selecao->gps->playerReal.get(), driver);
        }
        auto* cam = g.one<game::UpdateHud>()->cam.get();
        ASSERT_TRUE(cam);
        // The truck camera's component is off, yet its object stays in use as the driver's main
        // camera.
        EXPECT_FALSE(cam->enabled());
        EXPECT_EQ(cam->modeloVisual.get(), driver);
        EXPECT_EQ(driver->getComponent<game::DriverController>()->mainCamera.get(), &cam->gameObject());
        for (auto& modelo : g.one<game::ModSystem>()->listVehicles) {
            if (modelo) {
                EXPECT_FALSE(modelo->activeSelf());
            }
        }
    }
}

TEST(DealershipDrive, ALaterDriveOfTheRunUsesTheLastPickAndReplacesTheDriver) {
    DealershipDrive g;
    g.selecao->driveVehicle();
    g.world.runFor(10.1);
    g.press(std::string(kLocais) + "BtnLocal3");
    g.world.runFrames(2);
    ASSERT_EQ(g.drivers().size(), 1u);
    GameObject* first = g.drivers()[0];

    g.selecao->driveVehicle();
    g.world.runFrames(2);
    ASSERT_EQ(g.drivers().size(), 1u) << "the earlier driver is gone";
    EXPECT_NE(g.drivers()[0], first);
    bool seen = false;
    // Stepped one frame at a time because the menu may be up for a single frame, which a longer
    // run would skip over. The cap of 700 ends the loop if it never appears, and the assertion
    // below then fails.
    for (int frame = 0; frame < 700 && !seen; ++frame) {
        g.world.runFrames(1);
        seen = g.menuShown();
    }
    ASSERT_TRUE(seen);
    g.world.runFrames(1);
    EXPECT_FALSE(g.menuShown()) << "shown for at most one frame";
    g.world.runFrames(1);
    // No button was pressed in this second drive, so landing at place(2) can only come from the
    // earlier BtnLocal3 pick.
    EXPECT_LT(flatDistance(*g.selecao->vehiclePrefab, *g.place(2).find("Caminhao")), 0.5f);
    EXPECT_LT(flatDistance(*g.drivers()[0], *g.place(2).find("Motorista")), 0.5f);
}
