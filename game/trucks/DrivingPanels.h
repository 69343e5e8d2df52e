#pragma once
// The trucks' driving part of the scene: the turbo whistle with its clips, sources, option toggles and
// indicator; the engine sound controller; the sound menu; the workshop's handling sliders with their settings
// holder; on the driving HUD canvas `hudGeral`, the steering-rate slider and the light bar's switch; the light
// bar itself on a post in the world; the driving controls; the world spawn points of the truck and the driver on
// a floor of their own (until the built-in worlds place them); and the window, exhaust and cab components on the
// built-in templates.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"

namespace game {

class BarraLimpa;
class HUDOficina;
class PenteNaTurbina;
class SaveConfigurations;
class SelecaoCarro;
class TruckSoundController;
class VkSonsTruck;

struct DrivingPanels {
    PenteNaTurbina* pente = nullptr;
    TruckSoundController* sound = nullptr;
    engine::GameObject* menuSons = nullptr;
    VkSonsTruck* sons = nullptr;
    engine::GameObject* menuOpcoes = nullptr;
    engine::GameObject* hudGeral = nullptr;
    // On hudGeral: the layer's on-screen driving controls (hidden until a drive starts).
    engine::GameObject* VehicleControls = nullptr;
    engine::Slider* sliderSensiVolante = nullptr;
    BarraLimpa* barra = nullptr;
    engine::GameObject* menuHandling = nullptr;
    HUDOficina* hudOficina = nullptr;
    SaveConfigurations* saveConfigurations = nullptr;
};

// The menus start hidden on a canvas of their own; the driving controls go on `hudGeral` (the interface's driving
// HUD; a canvas of their own when it is missing); the templates gain their body-part components.
DrivingPanels buildDrivingPanels(engine::Scene& scene, SelecaoCarro& selecao,
                                 const std::vector<engine::GameObject*>& templates, engine::GameObject* hudGeral);

}  // namespace game
