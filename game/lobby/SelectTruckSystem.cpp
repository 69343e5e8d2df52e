#include "game/lobby/SelectTruckSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/net/client/NetClient.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/presentation/HUDGame.h"
#include "game/presentation/MenuCamera.h"
#include "game/presentation/camera.h"

namespace game {

void SelectTruckSystem::SpawnOnlineTruckScene() {
    auto* client = engine().service<engine::net::NetClient>();
    if (!client || !client->isConnected() || !vehicle) return;
    engine::Vec3 position;
    engine::Quat rotation;
    if (spawnVehicle) {
        position = spawnVehicle->transform().position();
        rotation = spawnVehicle->transform().rotation();
    }
    engine::GameObject* copy = client->instantiate(vehicle->name(), position, rotation);
    prefabScene = copy;
    if (!copy) {
        engine::Log::info("Networked truck not made (join a room first): the menus stay");
        return;
    }
    takeControls(*copy);
    startSequence(iniciarCena());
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
    if (hud && hud->VehicleControls) hud->VehicleControls->setActive(true);
    if (prefabScene && camVehicle)
        if (engine::GameObject* pivot = prefabScene->find("pivot")) camVehicle->target = pivot;
}

}  // namespace game
