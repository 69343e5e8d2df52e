#pragma once
// The mods' part of the scene: the truck catalogue (its built-in trucks are the trucks' part's), the trailer
// catalogue with a built-in trailer from the engine's content library, the three zip import menus, the map list with a GPS object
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
// The built-in trailers' card pictures.
std::vector<std::string> modsPictureNames();
// A built-in template made from the content library's model `name`, parked below the world where the imported
// templates are parked; null when the content folder lacked the model (logged when it was read).
engine::GameObject* builtInTemplate(engine::Scene& scene, const std::string& name);

// Builds into the records' menu canvas, main menu and loading screen.
ModsScene buildModsScene(engine::Scene& scene, const PresentationScene& records);

}  // namespace game
