#pragma once
// The scene's record of interface references shared by every subsystem. Only the members the game shell
// uses exist so far; the dealership, driving HUD and pop-up members join as their subsystems land.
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
    // Dealership: rent the selected truck by watching a rewarded advertisement.
    engine::Ref<engine::Button> watchAdsButton;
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
    // The shared loading screen canvas.
    engine::Ref<engine::GameObject> loading;
    // Out-of-fuel pop-up.
    engine::Ref<engine::GameObject> withoutfuelPopUp;
    // The weather system while the dynamic sky is on (QualityMenu sets it; empty once the sky is off).
    engine::Ref<engine::WeatherSystem> c;
    // The graphics settings, whose spawner is the traffic's.
    engine::Ref<QualityMenu> quality;
};

}  // namespace game
