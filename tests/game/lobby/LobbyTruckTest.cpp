// The networked truck: made by the service for every player of the room, driven by its owner only.
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDevices.h"
#include "tests/game/lobby/LobbyWorld.h"

using namespace lobby_test;

namespace {

class Truck : public LobbyWorld {
protected:
    Truck() { world.scene().createObject("Devices")->addComponent<engine::VehicleDevices>(); }
    game::SelectTruckSystem& select() { return *lobby.selectTruck; }
    // True while the four states still have the values LobbyWorld gave them, so it shows that a
    // spawn request has changed nothing on screen.
    bool menusStay() {
        return !hud->loading->activeSelf() && hud->menuConcessionaria->activeSelf() && menuCamera->enabled() &&
               !camera->enabled();
    }
    std::vector<engine::GameObject*> copies() {
        std::vector<engine::GameObject*> out;
        // The template lives in the same scene and has a controller too, so it is left out by
        // address.
        for (auto* c : world.scene().findObjectsOfType<engine::VehicleController>())
            if (&c->gameObject() != lobby.truckTemplate) out.push_back(&c->gameObject());
        return out;
    }
};

TEST_F(Truck, NotConnectedNothingHappens) {
    frames(1);
    select().SpawnOnlineTruckScene();
    // Six seconds outlast the loading time of about five, so a late switch to driving would show.
    world.runFor(6);
    EXPECT_FALSE(select().prefabScene);
    EXPECT_TRUE(menusStay());
    EXPECT_TRUE(copies().empty());
}

TEST_F(Truck, InTheLobbyOnlyALineIsLogged) {
    login();
    select().SpawnOnlineTruckScene();
    world.runFor(6);
    EXPECT_FALSE(select().prefabScene);
    EXPECT_TRUE(menusStay());
    EXPECT_TRUE(world.log().contains("Networked truck not made"));
}

TEST_F(Truck, InARoomEveryPlayerGetsTheCopyAndTheScreenGoesToDriving) {
    login();
    create("sala");
    Other& bia = otherIn("Bia", "sala", false);
    select().SpawnOnlineTruckScene();
    ASSERT_TRUE(select().prefabScene);
    EXPECT_TRUE(hud->loading->activeSelf());
    EXPECT_FALSE(hud->menuConcessionaria->activeSelf());
    EXPECT_FALSE(menuCamera->enabled());
    EXPECT_TRUE(camera->enabled());
    // Bia's world receives the truck through the server, so frames run before her copy is counted.
    frames();
    EXPECT_EQ(bia.trucks().size(), 1u);
    // Eight frames have run already; 307 more make 315, about 4.9 seconds, and loading must still
    // show. The next 25 bring 340, about 5.3 seconds, so the change to driving falls between.
    frames(int(4.8 * 64));
    EXPECT_TRUE(hud->loading->activeSelf());
    EXPECT_FALSE(hud->VehicleControls->activeSelf());
    frames(int(0.4 * 64));
    EXPECT_FALSE(hud->loading->activeSelf());
    EXPECT_TRUE(hud->VehicleControls->activeSelf());
    ASSERT_TRUE(camera->target);
    EXPECT_EQ(camera->target.get(), select().prefabScene->find("pivot"));
}

TEST_F(Truck, EachPlayersCopyStartsItsOwnPlaceBehindTheSpawnPoint) {
    login();
    Other& bia = otherIn("Bia", "sala", true);
    t().JoinRoomCodeInput->setText("sala");
    lobby.connexion->JoinRoomByCode();
    frames();
    ASSERT_TRUE(client->inRoom());
    engine::GameObject& spot = *select().spawnVehicle;
    // Bia, who made the room, puts her truck exactly on the spawn point. Ana is the second player,
    // so her own must land one kSpacing further back, at least 10 units from Bia's.
    engine::GameObject* hers = bia.client->instantiate("CaminhaoOnline", spot.transform().position(), {});
    ASSERT_TRUE(hers);
    select().SpawnOnlineTruckScene();
    ASSERT_TRUE(select().prefabScene);
    const engine::Vec3 mine = select().prefabScene->transform().position();
    const engine::Vec3 expected =
        spot.transform().position() - spot.transform().forward() * game::SelectTruckSystem::kSpacing;
    EXPECT_LT((mine - expected).length(), 1e-3f) << "the second player stands one place back";
    EXPECT_GE((mine - hers->transform().position()).length(), 10.0f);
}

TEST_F(Truck, WithoutAPivotTheCameraKeepsItsTarget) {
    login();
    create("sala");
    // The spawned copy is made from this template, so the pivot is taken out before the request.
    world.scene().destroyImmediate(lobby.truckTemplate->find("pivot"));
    engine::GameObject* before = world.scene().createObject("AlvoAntigo");
    camera->target = before;
    select().SpawnOnlineTruckScene();
    ASSERT_TRUE(select().prefabScene);
    // Runs past the loading time, because an unchanged target means nothing while loading still
    // shows.
    world.runFor(5.5);
    EXPECT_EQ(camera->target.get(), before);
    EXPECT_TRUE(hud->VehicleControls->activeSelf());
}

// Both trucks live in one world and share its keyboard, so the held W must reach only the
// controller this client owns. The remote copy has its key reading off and a kinematic body,
// because its pose comes from the owner and local physics would pull it away.
TEST_F(Truck, OnlyTheLocalCopyTakesThePlayersKeys) {
    login();
    create("sala");
    Other& bia = otherIn("Bia", "sala", false);
    ASSERT_TRUE(bia.client->instantiate("CaminhaoOnline", {10, 0, 0}, {}));
    frames();
    ASSERT_EQ(copies().size(), 1u);
    // Read before Ana spawns her own truck, when the single copy can only be Bia's.
    engine::GameObject* remote = copies()[0];
    select().SpawnOnlineTruckScene();
    engine::GameObject* local = select().prefabScene.get();
    ASSERT_TRUE(local);
    frames();
    world.engine().input().setKey(engine::Key::W, true);
    frames(32);
    auto* remoteController = remote->getComponent<engine::VehicleController>();
    auto* localController = local->getComponent<engine::VehicleController>();
    EXPECT_FALSE(remoteController->input().autoSetup());
    EXPECT_TRUE(remote->getComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(remoteController->input().throttle(), 0.0f);
    EXPECT_NEAR(remote->transform().position().x, 10.0f, 1e-3f) << "held on the owner's pose";
    EXPECT_TRUE(localController->input().autoSetup());
    EXPECT_FALSE(local->getComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(localController->input().throttle(), 1.0f);
    world.engine().input().setKey(engine::Key::W, false);
}

}  // namespace
