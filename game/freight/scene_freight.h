#pragma once
// The freight part of the scene: the freight component `HUDFretes` with the job menu (its cargo and trailer
// pages, card lists and card templates), the main menu's job list with the trailer browsing buttons, the
// destination label and the deliver button on the driving HUD, the delivery icon on the minimap's layer, the
// freight jobs' own route holder, the trailer selector and the tow service. `attachFreightToMap` puts the zone
// components on a map's job zones and delivery points; the wiring step sets what they reach in other subsystems.
#include "engine/core/Scene.h"
#include "game/presentation/WorldRecords.h"
#include "game/presentation/scene_presentation.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ExemploGPS;
class Guincho;
class HUDFretes;
class SelecaoReboque;
class TriggerEntregaCarga;
class triggerTrabalho;

struct FreightScene {
    HUDFretes* fretes = nullptr;
    Guincho* guincho = nullptr;
    SelecaoReboque* selecaoReboque = nullptr;
    // The route holder of the random first job, delivery and cancel.
    ExemploGPS* gps = nullptr;
    engine::Button* btnEntrega = nullptr;
};

// Builds into the records' main menu and driving HUD.
FreightScene buildFreightScene(engine::Scene& scene, const PresentationScene& records);

// The zone components of one map, tied to the freight component and the deliver button.
struct MapFreight {
    std::vector<triggerTrabalho*> jobZones;  // in the record's order
    std::vector<TriggerEntregaCarga*> deliveryZones;
};
MapFreight attachFreightToMap(const FreightScene& freight, const MapRecord& map);

}  // namespace game
