#pragma once
// The dealership drive's part of the scene: the spawn-point menu `menuSelecaoSpawn` on a canvas of its own with
// its `SpawnSelect` and one button per spawn place, and the stand-in driver template `playerPrefab` (a plain
// figure on foot with its joystick canvas and enter button), kept active under an inactive holder so a
// top-level copy walks at once. The driver's own part replaces the template in the wiring.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

class SelecaoCarro;
class SpawnSelect;

struct DriveStartPanels {
    engine::GameObject* menuSelecaoSpawn = nullptr;
    SpawnSelect* spawnSelect = nullptr;
    // Holds the place buttons.
    engine::GameObject* locais = nullptr;
};

// Gives the dealership its chooser; the menu offers three places of its own on the drive
// starts' floor until the worlds' are handed over.
DriveStartPanels buildDriveStartPanels(engine::Scene& scene, SelecaoCarro& selecao);

// One button per place, in order, replacing the earlier ones. A place carries a "Caminhao" and a "Motorista"
// child, the truck's and the driver's point; a press picks both.
void setSpawnPlaces(DriveStartPanels& panels, const std::vector<engine::GameObject*>& places);

}  // namespace game
