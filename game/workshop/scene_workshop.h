#pragma once
// The workshop's part of the scene: the workshop controller with its rim and accessory catalogues (the content
// folder's models, parked out of sight), the placement controls and the workshop camera (off), and the workshop
// menu on a canvas of its own: tabs for the rims (two card lists and the two track sliders), the accessories
// (catalogue and installed lists), and the handling panel the wiring step moves in; the placement menu with its
// hold buttons, scale sliders, joysticks, apply and cancel. The menu starts hidden; the zone shows it. What the
// other parts must set is returned; the scene wiring sets the references.
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace game {

class AcessoriosOficina;
class CamOficina;
class MoveScaleRotateItems;

struct WorkshopScene {
    AcessoriosOficina* oficina = nullptr;
    MoveScaleRotateItems* move = nullptr;
    CamOficina* camOf = nullptr;
    engine::GameObject* oficinaMenu = nullptr;
    // The tab that takes the handling sliders' panel, and the place of the workshop save button in the menu.
    engine::GameObject* painelAjustes = nullptr;
    // The paint tab, which the paint part fills.
    engine::GameObject* painelPintura = nullptr;
    engine::GameObject* lugarSalvar = nullptr;
};

// The content folder's models and pictures the workshop uses.
std::vector<std::string> workshopModelNames();
std::vector<std::string> workshopPictureNames();

WorkshopScene buildWorkshopScene(engine::Scene& scene);

}  // namespace game
