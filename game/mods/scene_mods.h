#pragma once
// The mods' part of the scene: the truck catalogue with a built-in truck, the trailer catalogue with a built-in
// trailer (both from the engine's content library), the three zip import menus, the map list with a GPS object
// of its own for imported maps, the model download and the music player. What the other parts need is
// returned; the scene wiring sets the references.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/presentation/scene_presentation.h"

namespace game {

class ModSystem;
class LoadReboque;
class ModMapSystem;

struct ModsScene {
    ModSystem* mod = nullptr;
    LoadReboque* reboques = nullptr;
    ModMapSystem* mapas = nullptr;
    engine::GameObject* menuImportar = nullptr;
};

// The content models the built-in templates are made from (file names without ".fbx"), named like the templates.
std::vector<std::string> modsModelNames();

// Builds into the records' menu canvas, main menu and loading screen.
ModsScene buildModsScene(engine::Scene& scene, const PresentationScene& records);

}  // namespace game
