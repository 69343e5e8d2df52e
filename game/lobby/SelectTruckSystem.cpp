#include "game/lobby/SelectTruckSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/net/client/NetClient.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/vehicle/VehicleController.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/MenuCamera.h"
#include "game/presentation/camera.h"

namespace game {

void SelectTruckSystem::SpawnOnlineTruckScene() {
    auto* client = engine().service<engine::net::NetClient>();
    if (!client || !client->isConnected() || !vehicle) return;
    const engine::Quat rotation = spawnVehicle ? spawnVehicle->transform().rotation() : engine::Quat();
    engine::GameObject* copy = client->instantiate(vehicle->name(), spawnPosition(), rotation);
    prefabScene = copy;
    if (!copy) {
        engine::Log::info("Networked truck not made (join a room first): the menus stay");
        return;
    }
    takeControls(*copy);
    startSequence(iniciarCena());
}

// The on-screen controls live on the driving HUD's canvas, which the menus leave off; hidden controls hand the
// truck no input at all, so the canvas comes on with them.
void SelectTruckSystem::showControls() {
    if (!hud || !hud->VehicleControls) return;
    if (engine::GameObject* canvas = hud->hudGeral.get()) {
        canvas->setActive(true);
        if (auto* c = canvas->getComponent<engine::Canvas>()) c->setEnabled(true);
    }
    hud->VehicleControls->setActive(true);
}

engine::Vec3 SelectTruckSystem::spawnPosition() const {
    if (!spawnVehicle) return {};
    const engine::Transform& spot = spawnVehicle->transform();
    // Every player's truck starts at the same point; each stands its own length behind the one before, by
    // actor number, so no copy is made inside another player's.
    auto* client = engine().service<engine::net::NetClient>();
    const uint32_t actor = client ? client->localActor() : 0;
    const float back = actor > 0 ? kSpacing * float((actor - 1) % kSpawnPlaces) : 0;
    return spot.position() - spot.forward() * back;
}

void SelectTruckSystem::takeControls(engine::GameObject& copy) {
    if (auto* body = copy.getComponent<engine::Rigidbody>()) body->setKinematic(false);
    // Switching the set-up on claims the scene's driving controls for this copy, the newest vehicle.
    if (auto* controller = copy.getComponent<engine::VehicleController>()) controller->input().setAutoSetup(true);
}

engine::Sequence SelectTruckSystem::iniciarCena() {
    if (menuCameraMovement) menuCameraMovement->setEnabled(false);
    if (camVehicle) camVehicle->setEnabled(true);
    if (hud && hud->menuConcessionaria) hud->menuConcessionaria->setActive(false);
    if (hud && hud->loading) hud->loading->setActive(true);
    co_await engine::seconds(kLoadingSeconds);
    if (hud && hud->loading) hud->loading->setActive(false);
    showControls();
    if (prefabScene && camVehicle)
        if (engine::GameObject* pivot = prefabScene->find("pivot")) camVehicle->target = pivot;
}

}  // namespace game
