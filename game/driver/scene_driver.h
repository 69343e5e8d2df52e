#pragma once
// The driver's part of the scene: the driver template "Motorista" (kept inactive; the dealership drive makes the
// copies), the on-foot camera rig's brain on the main camera, and the clothes shop's interface. The shop's zone
// belongs to the built-in worlds; the wiring step hands it to placeClothesShop.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/presentation/scene_presentation.h"

namespace engine {
class CameraBrain;
class SpriteRenderer;
class VirtualCamera;
}  // namespace engine

namespace game {

class HudLojaRoupa;
class TriggerLojaRoupas;

struct DriverScene {
    // The template; its copies are named "Motorista(Clone)", which names the clothes file.
    engine::GameObject* playerPrefab = nullptr;
    engine::CameraBrain* camPlayer = nullptr;
    // The shop's canvas: the menu with its fourteen browse buttons, the prompt and the open button.
    HudLojaRoupa* hudLoja = nullptr;
    engine::GameObject* message = nullptr;
    engine::Button* btnOpenMenu = nullptr;
    engine::GameObject* cameraPersonagem = nullptr;
    // "<copy name>_save.txt": the truck saves compare their file with it.
    std::string clothesFileName;
};

// The content folder's model the driver is made from.
std::vector<std::string> driverModelNames();

DriverScene buildDriverScene(engine::Scene& scene, const PresentationScene& records);

// Puts the shop on the world's zone (its trigger volume): TriggerLojaRoupas with the driver part's interface and
// a sprite marker above the zone.
TriggerLojaRoupas* placeClothesShop(const DriverScene& driver, engine::GameObject& zone, HUDGame* hud);

}  // namespace game
