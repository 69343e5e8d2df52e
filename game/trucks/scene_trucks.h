#pragma once
// The trucks' part of the scene: the dealership controller `SelecaoCarro` with its display spot on a lit floor
// of its own, the set-up preset and the headlight flare template it hands to rigging, the turbo whistle it hands
// each truck, the three built-in truck templates, the dealership panel (card list, card template, the selected
// truck's picture, name and price, the browse, buy, rent, drive and garage buttons, the padlock, the balance), the
// garage panel with the workshop save button, and the main menu's dealership button. What the other parts need
// is returned; the scene wiring sets the references.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/scene_presentation.h"
#include "game/trucks/DriveStartPanels.h"
#include "game/trucks/DrivingPanels.h"

namespace game {

class SelecaoCarro;

struct TrucksScene {
    SelecaoCarro* selecao = nullptr;
    // The built-in truck templates, for the head of the truck catalogue in this order; a template whose model
    // the content folder lacked is missing (logged when the folder was read).
    std::vector<engine::GameObject*> templates;
    engine::GameObject* menuConcessionaria = nullptr;
    engine::GameObject* menu1 = nullptr;
    engine::GameObject* menu2 = nullptr;
    // The card list and the inactive card template the truck catalogue fills it from.
    engine::GameObject* cards = nullptr;
    engine::GameObject* cardCaminhao = nullptr;
    engine::Image* imgTruck = nullptr;
    engine::Text* nomeCaminhao = nullptr;
    engine::Text* precoTXT = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Button* previousButton = nullptr;
    engine::Button* watchAdsButton = nullptr;
    engine::Button* buyVehicleButton = nullptr;
    engine::Button* driveVehicleButton = nullptr;
    engine::Button* openGarage = nullptr;
    engine::Image* cadeado = nullptr;
    // The balance shown on the dealership panel.
    engine::Text* saldo = nullptr;
    engine::GameObject* menuGarage = nullptr;
    engine::Button* btnSaveOficina = nullptr;
    // Opens the dealership: the truck catalogue starts its import on the first press.
    engine::Button* btnConcessionaria = nullptr;
    DrivingPanels driving;
    DriveStartPanels driveStart;
};

// The content folder's models and sounds the trucks are made from.
std::vector<std::string> trucksModelNames();
std::vector<std::string> trucksSoundNames();
// The content pictures the trucks' part uses (file names without ".png").
std::vector<std::string> trucksPictureNames();

// Builds into the records' menu canvas and main menu.
TrucksScene buildTrucksScene(engine::Scene& scene, const PresentationScene& records);

}  // namespace game
