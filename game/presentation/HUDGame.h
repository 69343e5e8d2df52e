#pragma once
// The scene's record of interface references shared by every subsystem. Only the members the game shell and
// the dealership use exist so far; the driving HUD and pop-up members join as their subsystems land.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sky/WeatherSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/QualityMenu.h"

namespace game {

class HUDGame : public engine::Component {
public:
    // Dealership: next and previous truck, rent the selected truck by watching a rewarded advertisement, buy it,
    // drive it, open the garage; the padlock shown over a locked truck.
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Button> watchAdsButton;
    engine::Ref<engine::Button> buyVehicleButton;
    engine::Ref<engine::Button> driveVehicleButton;
    engine::Ref<engine::Button> openGarage;
    engine::Ref<engine::Image> cadeado;
    // Dealership: the selected truck's name, price and picture.
    engine::Ref<engine::Text> nomeCaminhao;
    engine::Ref<engine::Text> precoTXT;
    engine::Ref<engine::Image> imgTruck;
    // Main menu; the same panel as HudMenu::menuPrincipal.
    engine::Ref<engine::GameObject> menuPrincipal;
    // Dealership panel and its two side panels, shown when the catalogue opens.
    engine::Ref<engine::GameObject> menuConcessionaria;
    engine::Ref<engine::GameObject> menu1;
    engine::Ref<engine::GameObject> menu2;
    // Main menu's dealership button: starts the truck import.
    engine::Ref<engine::Button> IniciarCarregamentoMods;
    // Workshop: saves the current truck's file.
    engine::Ref<engine::Button> btnSaveOficina;
    // The garage menu the dealership's garage button opens.
    engine::Ref<engine::GameObject> menuGarage;
    // The driving HUD canvas, and the on-screen driving controls on it.
    engine::Ref<engine::GameObject> hudGeral;
    engine::Ref<engine::GameObject> VehicleControls;
    // The shared loading screen canvas.
    engine::Ref<engine::GameObject> loading;
    // Driving HUD: enter and exit the truck, and the on-foot controls canvas.
    engine::Ref<engine::Button> EnterExitCar, exitCarButton;
    engine::Ref<engine::GameObject> playerControls;
    // Out-of-fuel pop-up.
    engine::Ref<engine::GameObject> withoutfuelPopUp;
    // The weather system while the dynamic sky is on (QualityMenu sets it; empty once the sky is off).
    engine::Ref<engine::WeatherSystem> c;
    // The graphics settings, whose spawner is the traffic's.
    engine::Ref<QualityMenu> quality;

    // The dealership's message pop-up. Until the pop-up template lands, the text goes to the log.
    void mensagem(const std::string& text);
};

}  // namespace game
