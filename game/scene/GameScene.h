#pragma once
// Assembles the one game scene from every subsystem's scene part and wires the references between them.
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace game {

// Registers the platform services the game uses (settings, files, ads...), with the data folder given.
void installServices(engine::Engine& engine, const std::optional<std::string>& dataDir);
void buildGameScene(engine::Scene& scene);
// Whether the menu canvas is open, the moment a player can first use the game.
bool menuOpen(engine::Scene& scene);

}  // namespace game
