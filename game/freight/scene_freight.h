#pragma once
// The freight part of the scene. So far the job menus' trailer cards (the job menu with its trailer list, the
// main menu's job list, and the card template both use) and the tow service. The job state, cargo offers and
// the card actions come with the freight jobs.
#include "engine/core/Scene.h"
#include "game/presentation/scene_presentation.h"

namespace game {

class Guincho;
class HUDFretes;

struct FreightScene {
    HUDFretes* fretes = nullptr;
    Guincho* guincho = nullptr;
};

// Builds into the records' main menu.
FreightScene buildFreightScene(engine::Scene& scene, const PresentationScene& records);

}  // namespace game
