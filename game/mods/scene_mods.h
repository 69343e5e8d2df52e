#pragma once
// The mods' part of the scene: the dealership panel and its cards, the truck catalogue with a built-in truck, the
// trailer catalogue with a built-in trailer, the three zip import menus, the map list with a GPS object of its
// own for imported maps, the model download and the music player.
#include "engine/core/Scene.h"
#include "game/presentation/scene_presentation.h"

namespace game {

class ModSystem;
class LoadReboque;
class ModMapSystem;
class SelecaoCarro;
class HUDFretes;
class Languages;
class PexloManager;

struct ModsScene {
    ModSystem* mod = nullptr;
    LoadReboque* reboques = nullptr;
    ModMapSystem* mapas = nullptr;
    engine::GameObject* menuConcessionaria = nullptr;
    engine::GameObject* menuImportar = nullptr;
};

ModsScene buildModsScene(engine::Scene& scene, const PresentationScene& records, SelecaoCarro* selecao,
                         HUDFretes* fretes, Languages* lang, PexloManager* pexlo);

}  // namespace game
