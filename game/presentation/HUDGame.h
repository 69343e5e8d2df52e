#pragma once
// The scene's record of interface references shared by every subsystem: menus, dealership widgets, the driving
// HUD, pop-up templates and the shared loading screen, filled by the scene. It also binds the reload and tow
// buttons at start, reloads the scene and builds the message pop-up. Every reference is a weak handle: one whose
// object went (a destroyed weather system, say) reads as empty.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/image/Sprite.h"
#include "engine/platform/NumberFormat.h"
#include "engine/sky/WeatherSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/presentation/QualityMenu.h"

namespace game {

class NewMapActivate;

class HUDGame : public engine::Component {
public:
    using Object = engine::Ref<engine::GameObject>;
    using ButtonRef = engine::Ref<engine::Button>;
    using ImageRef = engine::Ref<engine::Image>;
    using TextRef = engine::Ref<engine::Text>;
    using SliderRef = engine::Ref<engine::Slider>;

    // Dealership: next and previous truck, rent by rewarded advertisement, buy, drive, open the garage.
    ButtonRef nextButton, previousButton, watchAdsButton, buyVehicleButton, driveVehicleButton, openGarage;
    // Dealership padlock over a locked truck.
    ImageRef cadeado;
    // Driving HUD fuel bar (its fill amount).
    ImageRef fuelBar;
    // Dealership truck name and price.
    TextRef nomeCaminhao, precoTXT;
    // Message pop-up template; it carries a Mensagem and shows itself as a top-level copy.
    Object mensagemErroCompra;
    // Handbrake and ignition indicators.
    ImageRef handbreak, ligarDesligar;
    // Green when the bound truck has a hood-camera pivot, red otherwise.
    ImageRef imgInteriorConfigurado;
    // Dealership truck picture.
    ImageRef imgTruck;
    // Left and right front windows, 0 closed to 1 open.
    SliderRef sliderJanelaEF, sliderJanelaDF;
    SliderRef sliderSensiVolante;
    SliderRef sliderDDistanceCam;
    ButtonRef btnCam;
    ButtonRef btnInverter;
    ButtonRef EnterExitCar, exitCarButton;
    ButtonRef engateTrailer;
    ButtonRef btnRecarregarCena;
    ButtonRef btnGuincho;
    // Starts the truck-model import and opens the dealership.
    ButtonRef IniciarCarregamentoMods;
    ButtonRef btnSaveOficina;
    Object menuAjusteJanela;
    Object menuConcessionaria;
    Object menu1, menu2;
    Object menuGarage;
    // The same panel as HudMenu::menuPrincipal.
    Object menuPrincipal;
    // Seat and camera pivot panel.
    Object menuAssento;
    Object VehicleControls;
    Object menuSelecaoSpawn;
    // On-foot controls canvas; the on-foot spawn replaces it.
    Object playerControls;
    // The shared loading screen canvas.
    Object loading;
    // The main driving HUD canvas; parent of the tow pop-ups.
    Object hudGeral;
    // Gear and speed.
    TextRef marchaText, velocidadeCaminhao;
    // Clock and date.
    TextRef HoraseMinutos, data;
    // Left front, left rear, right front, right rear and boot doors.
    ButtonRef btnPortaEqF, btnPortaEqT, btnPortaDrF, btnPortaDrT, btnPortaM;
    // Released and applied; off and on.
    std::vector<std::shared_ptr<engine::Sprite>> HandBSprite, Motor;
    // The weather system while the dynamic sky is on (QualityMenu sets it; empty once the sky is off).
    engine::Ref<engine::WeatherSystem> c;
    // The graphics settings, whose spawner is the traffic's.
    engine::Ref<QualityMenu> quality;
    engine::Ref<NewMapActivate> newMap;
    bool menuAjustePivot = false;
    bool inverterVolante = false;
    // Manual transmission; a scene setting, read every frame by the HUD binding.
    bool manual = false;
    // Tow pop-up template.
    Object popUpGuincho;
    Object withoutfuelPopUp;
    // Money text of the tow prices.
    engine::NumberFormat brl = engine::NumberFormat::ptBR();

    // Binds btnRecarregarCena and btnGuincho.
    void start() override;
    // While `c` reads a live weather system: the clock, the date, the night flag and both maps' lamps.
    void update() override;

    // A new top-level copy of mensagemErroCompra showing `text`; each call stacks another pop-up.
    void mensagem(const std::string& text);
    void destroyMensagem(engine::GameObject* s);
    // Loads the running scene's build index again, after this frame; what was not saved is gone.
    void RecarregarCenaAtual();
    // The paid tow pop-up: a copy of popUpGuincho under hudGeral, showing the price to the nearest tow point in
    // brl's money text; its advertisement and pay buttons act on the tow service. Every call makes another.
    void CreatePopUpGuinho();
    // The free tow's pop-up (called by the tow service): the same copy with its buttons and price hidden.
    void CreatePopUpGuinhoGratis();
};

}  // namespace game
